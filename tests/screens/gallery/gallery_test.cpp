/*
 * Drives the gallery screen through taps and the back key and checks which thumbnails open, which
 * panel lies on top, which sounds play and which address a share opens. The language and the
 * gallery record go into PersistentStorage before openGallery() loads the screen, and the checks
 * then read the live scene and the recording platform, audio and log. The screen has three states,
 * grid, full-screen picture and share panel, and openShare() walks through them in that order. A
 * separate table test covers escapeQueryValue(), which needs no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "engine/sprite.hpp"
#include "game_fixture.hpp"
#include "gloamreach/build_settings.hpp"
#include "screens/gallery/gallery_controller.hpp"
#include "story/persistent_storage.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/language_manager.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using engine::PlatformId;

constexpr const char* kClick = "Audio/button_click";

// The gallery over the shipped assets, with a store of its own and a recording platform.
class GalleryTest : public test::GameScreensTest {
  protected:
    // English is the language of every test that stores no other. The base fixture comes first
    // because the lines below already use its engine.
    void SetUp() override {
        test::GameScreensTest::SetUp();
        PersistentStorage::SetLanguage("English");
        if (!engine.screens().has(screens::kMenu))
            engine.screens().add(screens::kMenu, [](engine::Scene& s) { s.create("MenuStandIn"); });
    }
    // As the settings screen changes it: stored first, then loaded by the language holder.
    void useLanguage(const char* language) {
        PersistentStorage::SetLanguage(language);
        // The null check allows a call before any screen has created the holder; the value stored
        // above is then the whole change.
        if (auto* holder = localisation::LanguageManager::Instance()) holder->setLanguage(language);
    }
    // An ASSERT ends just the function it stands in, so after a failure here the calling test
    // still runs on.
    void openGallery() {
        engine.loadScene(screens::kGallery);
        // The fade test counts on these two frames: after them the grid has made exactly one fade
        // step.
        frames(2);
        ASSERT_EQ(engine.currentSceneName(), screens::kGallery);
    }
    // Looked up afresh on each call, because openGallery() replaces the scene and a kept reference
    // would belong to the old one.
    GalleryController& gallery() {
        engine::GameObject* canvas = engine.find("Canvas");
        EXPECT_NE(canvas, nullptr);
        return *canvas->getComponent<GalleryController>();
    }
    // Gives one character per thumbnail, in the order of the controller's list, with '1' for one
    // that can be tapped. "01001000" means that thumbnails 1 and 4 are open, counted from zero.
    std::string usableThumbs() {
        std::string mask;
        for (auto* thumb : gallery().thumbs)
            mask += thumb->isInteractable() ? '1' : '0';
        return mask;
    }
    bool fullScreenShown() { return gallery().fullScreenPanel->activeSelf(); }
    bool shareShown() { return gallery().sharePanel->activeSelf(); }
    // The frame after the press gives the screen its chance to act before the caller looks.
    void backKey() {
        engine.input().backKey();
        frames(1);
    }
    // Opens thumbnail i through a tap and then the share panel through the share button.
    void openShare(int i) {
        // The index counts from zero while the picture files count from one: Thumb4 shows 05_town.
        // The thumbnail must be unlocked by the record, or the first tap opens nothing.
        tap("Thumb" + std::to_string(i));
        tap("ShareButton");
    }
};

// Section names are matched whole: 640 does not open the picture of section 64, and neither do 6
// and 4 side by side. A named section counts whatever the current language is, so a record written
// in French still opens thumbnail 0 after a change to English.
TEST_F(GalleryTest, ThumbnailsUnlockByTheSectionsInTheRecord) {
    const struct {
        const char* record;  // null: no record stored
        const char* language;
        const char* usable;
    } cases[] = {
        {"64,3", "English", "01001000"},
        {"64,3", "French", "01001000"},
        {"64,3", "Bulgarian", "01001000"},
        {"Awakening", "French", "10000000"},
        {"Awakening", "Bulgarian", "10000000"},
        {"l'\u00e9veilleur,100", "English", "10000001"},
        {"Awakening,64,17,44,3,9,42,100", "Bulgarian", "11111111"},
        {"1,2,640,6,4", "English", "00000000"},
        {"", "English", "00000000"},
        {nullptr, "English", "00000000"},
    };
    for (const auto& c : cases) {
        // Wiping the store removes the record of the previous row, so the null row really runs
        // without one. It removes the language too, which is why that is stored again on the next
        // line.
        engine::Preferences::store().deleteAll();
        PersistentStorage::SetLanguage(c.language);
        // An empty string stores an empty record, null stores nothing at all; both must leave the
        // whole grid locked.
        if (c.record) PersistentStorage::setGallery(c.record);
        openGallery();
        EXPECT_EQ(usableThumbs(), c.usable)
            << (c.record ? c.record : "(none)") << " in " << c.language;
    }
}

// Section 17 unlocks thumbnail 2 alone, so each check has one open thumbnail to set against the
// locked ones.
TEST_F(GalleryTest, LockedThumbnailsShowTheLockedLookAndTakeNoTap) {
    PersistentStorage::setGallery("17");
    openGallery();
    // Fetches the image through gallery() each time, and at() throws on a bad index where [] would
    // read past the list.
    auto picture = [&](std::size_t i) {
        return gallery()
            .thumbs.at(i)
            ->gameObject()
            .findChild("Picture")
            ->getComponent<engine::Image>();
    };
    ASSERT_NE(picture(2)->activeSprite(), nullptr);
    EXPECT_EQ(picture(2)->activeSprite()->resourcePath(), "Sprites/Gallery/03_attack_bar");
    ASSERT_NE(picture(0)->activeSprite(), nullptr);
    EXPECT_EQ(picture(0)->activeSprite()->resourcePath(), "Sprites/UI/gallery_locked");

    // A locked thumbnail must stay silent as well as closed, since a click would tell the player
    // that the tap had worked.
    tap("Thumb0");
    EXPECT_FALSE(fullScreenShown());
    EXPECT_EQ(audio->playCount(kClick), 0);

    for (const char* language : {"English", "French", "Bulgarian"}) {
        useLanguage(language);
        openGallery();
        // Taken after openGallery(), because the list belongs to the controller of the scene just
        // loaded.
        const auto& captions = gallery().txt_Thumbs;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            if (i == 2)
                EXPECT_NE(captions[i]->text, "???") << language << ": the unlocked caption";
            else
                EXPECT_EQ(captions[i]->text, "???") << language << ": locked thumbnail " << i;
        }
    }
}

// Section 3 is stored twice, as seen in the gallery and as visited in the game. The reset is aimed
// at the game's state, so the mask must still show Awakening (thumbnail 0) and 3 (thumbnail 4).
TEST_F(GalleryTest, TheRecordOutlivesANewGameAndAReset) {
    PersistentStorage::setGallery("Awakening,3");
    PersistentStorage::setEpisodeVisited("3");
    PersistentStorage::ResetGameState();
    openGallery();
    EXPECT_EQ(usableThumbs(), "10001000");
}

TEST_F(GalleryTest, TheScreenStartsOnTheGridLabelledAndFadingIn) {
    PersistentStorage::setGallery("Awakening,64,17,44,3,9,42,100");
    openGallery();
    EXPECT_FALSE(fullScreenShown());
    EXPECT_FALSE(shareShown());
    auto& g = gallery();
    // The English language file's captions, in the order of the thumbnails.
    const char* captions[] = {"The Doorway",    "The Case",    "Last Orders",   "Short Fuse",
                              "Harbour Lights", "Night Drive", "At the Window", "Run!"};
    // The sizes are asserted first so that the loop cannot index past a shorter list.
    ASSERT_EQ(g.txt_Thumbs.size(), std::size(captions));
    for (std::size_t i = 0; i < std::size(captions); ++i)
        EXPECT_EQ(g.txt_Thumbs[i]->text, captions[i]) << i;
    EXPECT_EQ(g.txt_GalleryHeading->text, "What You Have Seen");
    EXPECT_EQ(g.txt_BackBtn->text, "Back");

    // Each frame adds 1/25, or 0.04. One step is done when openGallery() returns; 23 more make 24
    // steps and 0.96, still under 0.99, and the next one reaches 1. A change in the length of the
    // fade or in the frames of openGallery() shifts all three checks.
    auto* group = g.galleryHolder->getComponent<engine::OpacityGroup>();
    EXPECT_NEAR(group->alpha(), 0.04f, 1e-6f) << "the first step of a 25-frame fade";
    frames(23);
    EXPECT_LT(group->alpha(), 0.99f);
    frames(1);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-5f);
}

TEST_F(GalleryTest, FrenchLabelsTakeTheirOwnFace) {
    for (const char* language : {"English", "French"}) {
        useLanguage(language);
        openGallery();
        const bool french = std::string(language) == "French";
        // Comparing the font test with the flag checks both directions: French must have the face,
        // and English must not.
        EXPECT_EQ(gallery().txt_GalleryHeading->style.font == localisation::FontHelper::kFrenchFont,
                  french);
        EXPECT_EQ(gallery().txt_BackBtn->style.font == localisation::FontHelper::kFrenchFont,
                  french);
        if (french) {
            EXPECT_EQ(gallery().txt_BackBtn->text, "Retour");
        }
    }
}

TEST_F(GalleryTest, AThumbnailOpensItsPictureFullScreenWithAClick) {
    PersistentStorage::setGallery("64,3,42");
    for (const char* language : {"English", "Bulgarian"}) {
        useLanguage(language);
        openGallery();
        // Sounds add up over both passes of the loop, so the count is taken anew just before the
        // tap.
        const int before = audio->playCount(kClick);
        tap("Thumb4");
        EXPECT_TRUE(fullScreenShown());
        EXPECT_FALSE(shareShown());
        EXPECT_EQ(audio->playCount(kClick), before + 1);
        EXPECT_EQ(gallery().shownPicture(), "05_town");
        ASSERT_NE(gallery().fullScreenImage->sprite, nullptr);
        EXPECT_EQ(gallery().fullScreenImage->sprite->resourcePath(), "Sprites/Gallery/05_town");
        EXPECT_EQ(gallery().txt_FullScreenCaption->text, gallery().txt_Thumbs[4]->text)
            << "the view is titled with the thumbnail's caption";
        tap("ShareButton");
        EXPECT_TRUE(shareShown());
        EXPECT_EQ(audio->playCount(kClick), before + 1) << "the share button makes no click";
    }
}

// Starting from the share panel, the three presses lead to the picture, then the grid, then the
// menu.
TEST_F(GalleryTest, TheBackKeyGoesBackOneStateAtATime) {
    PersistentStorage::setGallery("64");
    openGallery();
    openShare(1);
    ASSERT_TRUE(shareShown());
    backKey();
    EXPECT_FALSE(shareShown());
    EXPECT_TRUE(fullScreenShown());
    backKey();
    EXPECT_FALSE(fullScreenShown());
    EXPECT_EQ(engine.currentSceneName(), screens::kGallery);
    backKey();
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
    // Three lines for three presses show that each was handled once, including the last, which
    // leaves the screen.
    int logged = 0;
    for (const auto& line : log.lines())
        logged += line.text == "Back Pressed from Gallery";
    EXPECT_EQ(logged, 3);
}

TEST_F(GalleryTest, ATapOnTheScreenClosesOnlyTheTopmostPanel) {
    PersistentStorage::setGallery("64");
    openGallery();
    const engine::Vec2 picture{540, 1020};  // on the full-screen picture, away from any control
    // The same point is tapped in every state, so the different results come from the state and
    // not from the place.
    tapAt(picture);
    EXPECT_FALSE(fullScreenShown()) << "a tap on the grid does nothing";
    EXPECT_EQ(engine.currentSceneName(), screens::kGallery);
    openShare(1);
    tapAt(picture);
    EXPECT_FALSE(shareShown());
    EXPECT_TRUE(fullScreenShown());
    tapAt(picture);
    EXPECT_FALSE(fullScreenShown());
    EXPECT_EQ(usableThumbs(), "01000000") << "the grid is as it was";
}

TEST_F(GalleryTest, TheBackButtonReturnsToTheMenuFromEveryState) {
    PersistentStorage::setGallery("64");
    // Depth 0 is the bare grid, 1 the full-screen picture and 2 the share panel over it.
    for (int depth = 0; depth < 3; ++depth) {
        openGallery();
        if (depth >= 1) tap("Thumb1");
        if (depth >= 2) tap("ShareButton");
        // Read after the opening taps, because the tap on the thumbnail makes a click of its own.
        const int before = audio->playCount(kClick);
        tap("BackButton");
        EXPECT_EQ(engine.currentSceneName(), screens::kMenu) << "state " << depth;
        EXPECT_EQ(audio->playCount(kClick), before + 1);
    }
}

// Escaping works byte by byte on UTF-8, with capital hex digits: U+00E9 is the two bytes C3 A9 and
// becomes %C3%A9, and a four-byte character becomes four groups. A space turns into %20, not a
// plus sign, and the percent sign itself is escaped.
TEST(EscapeQueryValue, EncodesEverythingButTheUnreservedCharacters) {
    const struct {
        const char* value;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"Az09-_.~", "Az09-_.~"},
        {"a b", "a%20b"},
        {"https://x.org/a?b=c&d=e#f", "https%3A%2F%2Fx.org%2Fa%3Fb%3Dc%26d%3De%23f"},
        {"+,;'!*()%", "%2B%2C%3B%27%21%2A%28%29%25"},
        {"\u00e9", "%C3%A9"},
        {"\u041d\u043e\u0449", "%D0%9D%D0%BE%D1%89"},
        {"\xf0\x9f\x95\xaf", "%F0%9F%95%AF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeQueryValue(c.value), c.escaped) << c.value;
}

// The addresses below hold for the build's default settings.
bool defaultAddresses() {
    // Going through string_view compares the characters; == between two plain char pointers would
    // compare their addresses.
    return std::string_view(build::kUrlTwitterCompose) == "https://twitter.com" &&
           std::string_view(build::kUrlMakerSite) == "https://gloamreach.example.org" &&
           std::string_view(build::kUrlGoogleStore) ==
               "https://play.google.com/store/apps/details?id=com.gloamreach.gamebook" &&
           std::string_view(build::kUrlAppStore) ==
               "https://apps.apple.com/app/gloamreach/id0000000000" &&
           std::string_view(build::kTwitterPictureHost) == "pic.twitter.com";
}

TEST_F(GalleryTest, ATwitterPostCarriesTheStoreOfThePlatformAndThePicturesLink) {
    if (!defaultAddresses()) GTEST_SKIP() << "the build sets addresses of its own";
    const std::string text =
        "&text=I%20spent%20a%20night%20in%20Gloamreach%2C%20the%20town%20that%20keeps%20its%20own."
        "%20Will%20you%20come%20back%20from%20it%3F%20pic.twitter.com%2F";
    // The platform picks the store address, with the maker's site for Other, and the thumbnail
    // picks the end of the picture link. Values are escaped one by one, so the comma in the text
    // becomes %2C while the one between the hashtags stays bare.
    const struct {
        PlatformId platform;
        int thumb;
        std::string address;
    } cases[] = {
        {PlatformId::Android, 4,
         "https://twitter.com/intent/"
         "tweet?url=https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.gloamreach."
         "gamebook"
         "&via=brevlin&hashtags=gamebook,HelkaDruvan" +
             text + "gLmR05tWnS"},
        {PlatformId::IOS, 0,
         "https://twitter.com/intent/"
         "tweet?url=https%3A%2F%2Fapps.apple.com%2Fapp%2Fgloamreach%2Fid0000000000"
         "&via=brevlin&hashtags=gamebook,HelkaDruvan" +
             text + "gLmR01dwAy"},
        {PlatformId::Other, 7,
         "https://twitter.com/intent/tweet?url=https%3A%2F%2Fgloamreach.example.org%2Fen"
         "&via=brevlin&hashtags=gamebook,HelkaDruvan" +
             text + "gLmR08cHsE"},
    };
    PersistentStorage::setGallery("Awakening,3,100");
    for (const auto& c : cases) {
        // The platform is set before the screen loads. The check for exactly one opened address
        // relies on each pass starting with an empty list.
        usePlatform(c.platform);
        openGallery();
        openShare(c.thumb);
        tap("TwitterButton");
        ASSERT_EQ(platform->openedUrls().size(), 1u);
        EXPECT_EQ(platform->openedUrls()[0], c.address);
    }
}

TEST_F(GalleryTest, ATwitterPostInBulgarianIsEscapedAsUtf8) {
    PersistentStorage::SetLanguage("Bulgarian");
    // openShare(0) needs the first thumbnail open, and here a Cyrillic section name in the record
    // does that.
    PersistentStorage::setGallery("\u041f\u0440\u043e\u0431\u0443\u0436\u0434\u0430\u043d\u0435");
    usePlatform(PlatformId::Android);
    openGallery();
    openShare(0);
    tap("TwitterButton");
    ASSERT_EQ(platform->openedUrls().size(), 1u);
    const std::string& address = platform->openedUrls()[0];
    // Holds for signed and unsigned char alike: a byte from 0x80 up is either negative or above
    // 0x7f. A bare space fails too.
    for (const char c : address)
        EXPECT_TRUE(c > ' ' && c < 0x7f) << "raw byte in " << address;
    const auto text = address.find("&text=");
    ASSERT_NE(text, std::string::npos);
    // "&text=" has six characters, so this reads the first escaped byte of the text. 0xD0 is the
    // UTF-8 lead byte of the Cyrillic capitals from U+0410 to U+042F.
    EXPECT_EQ(address.substr(text + 6, 3), "%D0") << "a Cyrillic first letter";
}

TEST_F(GalleryTest, TheStoreLinksAreSettingsOfTheController) {
    PersistentStorage::setGallery("9");
    usePlatform(PlatformId::Android);
    openGallery();
    // Set after the screen has loaded, so the address must be put together from this field at the
    // time of the tap. The space in it checks that the new value is escaped as well.
    gallery().url_GoogleStore = "https://store.test/app?id=a b";
    openShare(5);
    tap("TwitterButton");
    ASSERT_EQ(platform->openedUrls().size(), 1u);
    // The position found must equal the length of the path before it, so the query starts right
    // there. A miss gives npos and fails too.
    EXPECT_EQ(
        platform->openedUrls()[0].find("?url=https%3A%2F%2Fstore.test%2Fapp%3Fid%3Da%20b&via="),
        std::string(build::kUrlTwitterCompose).size() + std::string("/intent/tweet").size());
}

TEST_F(GalleryTest, AFacebookShareGathersItsValuesAndSendsNothing) {
    PersistentStorage::setGallery("3");
    openGallery();
    openShare(4);
    tap("FacebookButton");
    EXPECT_TRUE(platform->openedUrls().empty());
    const FacebookShareContent share = gallery().FacebookShareValues();
    EXPECT_EQ(share.title, "Gloamreach \u2013 a horror gamebook");
    EXPECT_EQ(share.description,
              "Wake in a fog-bound harbour town and find your way through the night. Every "
              "choice, every roll of the dice, could be your last.");
    EXPECT_EQ(share.pictureAddress,
              std::string(build::kUrlMakerSite) + "/webroot/img/gallery/gloamreach/05_town.png");
    // No address is opened, so the log is what shows that the tap gathered these values.
    EXPECT_TRUE(log.contains(share.pictureAddress));
    EXPECT_TRUE(log.contains(share.title));
    EXPECT_TRUE(shareShown()) << "sharing leaves the view as it is";
}

TEST_F(GalleryTest, WithoutAKnownLanguageEveryThumbnailStaysLocked) {
    // SetUp() stored English; the wipe takes it out, and the record is written afterwards so that
    // it survives.
    engine::Preferences::store().deleteAll();
    PersistentStorage::setGallery("Awakening,64");
    openGallery();
    EXPECT_EQ(usableThumbs(), "00000000");
    // Called directly because a locked thumbnail takes no tap. The controller must log the missing
    // picture and keep its name empty.
    gallery().OnThumbClick(1);
    EXPECT_TRUE(log.contains("no picture 1"));
    EXPECT_EQ(gallery().shownPicture(), "");
    backKey();
    backKey();
    EXPECT_EQ(engine.currentSceneName(), screens::kMenu);
}

}  // namespace
}  // namespace gloam::shell
