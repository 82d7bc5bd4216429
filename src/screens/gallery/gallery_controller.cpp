/*
 * Shows the picture grid with a full-screen view and a share panel on top of it. start reads which
 * pictures of the stored language have been seen and locks the other thumbnails; captions then
 * follow those locks. OnThumbClick opens a picture and keeps its name in shownPicture_, from which
 * both share functions build their values, so a picture has to be opened before sharing. The Back
 * key and a tap on the screen close one layer at a time, the share panel first.
 */
#include "screens/gallery/gallery_controller.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "gloamreach/build_settings.hpp"
#include "story/persistent_storage.hpp"
#include "ui/animation_helper.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/language_manager.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;
using localisation::FontHelper;
using localisation::LanguageManager;

bool shown(const engine::GameObject* object) {
    return object && object->activeSelf();
}

void show(engine::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

// Percent-encodes each byte that is not an ASCII letter, a digit or one of - _ . ~, so "a b&c"
// becomes "a%20b%26c" and the & cannot start a new query parameter. Characters of several bytes
// are encoded byte by byte.
std::string escapeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (const char c : value) {
        // Where char is signed, bytes above 0x7f would be negative and index outside kHex after
        // the shift; the cast keeps them in 128 to 255.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                                byte == '.' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

GalleryController::GalleryController()
    : url_GoogleStore(build::kUrlGoogleStore), url_AppStore(build::kUrlAppStore) {}

// The empty table is static so that the returned reference stays valid. It stands in when no
// language is stored or the language has no table, and every index is then out of range.
const content::SectionImages& GalleryController::pictureTable() {
    static const content::SectionImages kNone;
    const auto language = PersistentStorage::GetLanguage();
    const content::SectionImages* table =
        language ? content::Info::SECTION_IMAGES().find(*language) : nullptr;
    return table ? *table : kNone;
}

void GalleryController::awake() {
    sh = SoundManager::FindByName();
}

void GalleryController::start() {
    if (auto* scene = gameObject().scene()) scene->setSurfaceTapHandler([this] { OnTapScreen(); });
    show(fullScreenPanel, false);
    show(sharePanel, false);
    AnimateGallery();

    // The unlocked set is read once, now.
    const content::SectionImages& table = pictureTable();
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
        if (!thumbs[i]) continue;
        // Thumbnail i goes with row i of the table; a thumbnail beyond the last row stays locked.
        const bool unlocked =
            i < table.size() && PersistentStorageWrapper::IsGalleryImageSeen(table[i].first);
        thumbs[i]->setInteractable(unlocked);
        thumbs[i]->applyLook();
    }
    // Must follow the loop above, since captions are chosen by the locks it sets.
    AdjustLanguage();
}

void GalleryController::AnimateGallery() {
    if (!galleryHolder) return;
    if (auto* group = galleryHolder->getComponent<engine::OpacityGroup>())
        startRoutine(dice::AnimationHelper::FadeIn(kFadeFrames, *group));
}

void GalleryController::AdjustLanguage() {
    if (txt_GalleryHeading) {
        txt_GalleryHeading->setText(LanguageManager::text("gallery_heading"));
        FontHelper::AdjustRichTextFontStyle(*txt_GalleryHeading);
    }
    // A locked picture keeps its caption secret too, so the grid gives nothing away.
    for (std::size_t i = 0; i < txt_Thumbs.size() && i < std::size(kCaptionSlugs); ++i) {
        if (!txt_Thumbs[i]) continue;
        // The lock state is read from the thumbnail itself, so a caption without a thumbnail
        // counts as locked.
        const bool unlocked = i < thumbs.size() && thumbs[i] && thumbs[i]->isInteractable();
        txt_Thumbs[i]->setText(unlocked ? LanguageManager::text(kCaptionSlugs[i])
                                        : std::string(kLockedCaption));
    }
    if (txt_BackBtn) {
        txt_BackBtn->setText(LanguageManager::text("back"));
        FontHelper::AdjustFontStyle(*txt_BackBtn);
    }
}

void GalleryController::playClick() {
    if (sh) sh->PlayButtonClickSound();
}

void GalleryController::update() {
    if (!engine::Input::backKeyDown()) return;
    engine::Log::info("Back Pressed from Gallery");
    // With the share panel open over a picture, three presses lead out: the first closes the share
    // panel, the second the picture, and the third goes to the menu.
    if (shown(sharePanel)) {
        show(sharePanel, false);
    } else if (shown(fullScreenPanel)) {
        show(fullScreenPanel, false);
    } else {
        GameManager::LoadMenu();
    }
}

void GalleryController::OnThumbClick(int i) {
    show(fullScreenPanel, true);
    show(sharePanel, false);
    playClick();
    const content::SectionImages& table = pictureTable();
    if (i < 0 || static_cast<std::size_t>(i) >= table.size()) {
        engine::Log::error("the gallery has no picture " + std::to_string(i) +
                           " in the stored language");
        return;
    }
    // Kept for the share functions, which look the picture up by this name.
    shownPicture_ = table[static_cast<std::size_t>(i)].second;
    if (fullScreenImage) fullScreenImage->setSprite(content::Info::kGalleryFolder + shownPicture_);
    if (txt_FullScreenCaption && static_cast<std::size_t>(i) < std::size(kCaptionSlugs)) {
        txt_FullScreenCaption->setText(LanguageManager::text(kCaptionSlugs[i]));
        FontHelper::AdjustFontStyle(*txt_FullScreenCaption);
    }
}

void GalleryController::OnShareClick() {
    show(sharePanel, true);
}

// Closes the layers in the order Back does, but never leaves the gallery: on the bare grid a tap
// does nothing.
void GalleryController::OnTapScreen() {
    if (!shown(fullScreenPanel)) return;
    if (shown(sharePanel))
        show(sharePanel, false);
    else
        show(fullScreenPanel, false);
}

void GalleryController::LoadSettings() {
    playClick();
    GameManager::LoadMenu();
}

std::string GalleryController::TwitterShareAddress() const {
    // The lookup gives null for a picture without a posted copy, and the text then ends after the
    // space.
    const std::string* link = content::Info::SECTION_IMAGES_TWITTER().find(shownPicture_);
    const std::string text = LanguageManager::text("social_short_text") + " " + (link ? *link : "");
    std::string store;
    switch (engine::Platform::identity()) {
        case engine::PlatformId::Android:
            store = url_GoogleStore;
            break;
        case engine::PlatformId::IOS:
            store = url_AppStore;
            break;
        case engine::PlatformId::Other:
            store = std::string(build::kUrlMakerSite) + "/en";
            break;
    }
    // Only the store address and the text are escaped; the via and hashtags constants go in as
    // written, so they must already be fit for a query.
    return std::string(build::kUrlTwitterCompose) + "/intent/tweet" +
           "?url=" + escapeQueryValue(store) + "&via=" + kTwitterVia +
           "&hashtags=" + kTwitterHashtags + "&text=" + escapeQueryValue(text);
}

void GalleryController::TwitterShare() {
    // A missing link is only logged: the compose address is still opened, without the picture's
    // link.
    if (!content::Info::SECTION_IMAGES_TWITTER().contains(shownPicture_))
        engine::Log::warning("no posted copy of the picture '" + shownPicture_ + "' is known");
    engine::Platform::openUrl(TwitterShareAddress());
}

FacebookShareContent GalleryController::FacebookShareValues() const {
    return {LanguageManager::text("social_fb_title"),
            LanguageManager::text("social_fb_description"),
            std::string(build::kUrlMakerSite) + kMakerPictureFolder + shownPicture_ + ".png"};
}

void GalleryController::FacebookShare() {
    // Nothing is sent anywhere yet: the values a share would carry go to the log.
    const FacebookShareContent share = FacebookShareValues();
    engine::Log::info("Facebook share: title '" + share.title + "', description '" +
                      share.description + "', picture " + share.pictureAddress);
}

// Points the grid, panels and texts at their copies; thumbnails and captions are taken by
// reference so that the array slots themselves change.
void GalleryParts::remap(const engine::CloneMap& map) {
    for (auto*& thumb : thumbs)
        thumb = map.mapComponent(thumb);
    for (auto*& text : txt_Thumbs)
        text = map.mapComponent(text);
    for (engine::GameObject** o : {&fullScreenPanel, &sharePanel, &galleryHolder})
        *o = map.map(*o);
    fullScreenImage = map.mapComponent(fullScreenImage);
    txt_GalleryHeading = map.mapComponent(txt_GalleryHeading);
    txt_BackBtn = map.mapComponent(txt_BackBtn);
    txt_FullScreenCaption = map.mapComponent(txt_FullScreenCaption);
}

void GalleryController::remapReferences(const engine::CloneMap& map) {
    remap(map);
    sh = map.mapComponent(sh);
}

}  // namespace gloam::shell
