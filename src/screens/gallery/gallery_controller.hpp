// The gallery ("Gallery"): eight thumbnails of the story's pictures, unlocked once their
// section has been reached in any game; an unlocked one opens full screen, from where a share
// panel offers a post to Twitter and a share to Facebook. The gallery answers the back key
// itself: it closes the share panel, then the full-screen view, then returns to the menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.hpp"
#include "engine/widgets.hpp"
#include "story/info.hpp"

namespace gloam::shell {

class SoundManager;

// A value encoded for the query of an address: UTF-8 bytes, everything but letters, digits and
// "-", "_", ".", "~" as "%XX" (a space too).
std::string escapeQueryValue(std::string_view value);

// What a Facebook share would carry.
struct FacebookShareContent {
    std::string title;
    std::string description;
    std::string pictureAddress;
};

// The parts of the gallery: its layout builds them and hands them over whole.
struct GalleryParts {
    std::vector<engine::Button*> thumbs;
    engine::GameObject* fullScreenPanel = nullptr;
    engine::Image* fullScreenImage = nullptr;
    engine::GameObject* sharePanel = nullptr;
    engine::GameObject* galleryHolder = nullptr;
    engine::RichText* txt_GalleryHeading = nullptr;
    std::vector<engine::Text*> txt_Thumbs;
    engine::Text* txt_BackBtn = nullptr;
    // Under the full-screen picture: the caption of its thumbnail.
    engine::Text* txt_FullScreenCaption = nullptr;

    // Points every part at its copy.
    void remap(const engine::CloneMap& map);
};

class GalleryController : public engine::CloneableComponent<GalleryController>,
                          public GalleryParts {
  public:
    static constexpr float kFadeFrames = 25;
    static constexpr int kThumbCount = 8;
    static constexpr const char* kTwitterVia = "brevlin";
    static constexpr const char* kTwitterHashtags = "gamebook,HelkaDruvan";
    static constexpr const char* kMakerPictureFolder = "/webroot/img/gallery/gloamreach/";
    // What a locked thumbnail shows in place of its caption, in every language.
    static constexpr const char* kLockedCaption = "???";
    // The captions' slugs, one per thumbnail in order.
    static constexpr const char* kCaptionSlugs[kThumbCount] = {
        "img_sonya",    "img_case", "img_creeps",   "img_explosives",
        "img_summoned", "img_car",  "img_sickness", "img_final"};

    // Taken when the screen is created.
    SoundManager* sh = nullptr;

    // Settings of the build.
    std::string url_GoogleStore;
    std::string url_AppStore;

    GalleryController();

    void awake() override;
    void start() override;
    void update() override;

    void OnThumbClick(int i);
    void OnShareClick();
    void TwitterShare();
    void FacebookShare();
    // The back button: despite its name it returns to the menu.
    void LoadSettings();
    // A tap that reached the screen itself.
    void OnTapScreen();

    // The name of the picture shown full screen ("" before any), which the shares use.
    const std::string& shownPicture() const { return shownPicture_; }
    // The address a Twitter post of the shown picture opens on this platform.
    std::string TwitterShareAddress() const;
    // The three values a Facebook share of the shown picture gathers.
    FacebookShareContent FacebookShareValues() const;

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "GalleryController"; }

  private:
    // The picture table of the stored language (empty without one).
    static const content::SectionImages& pictureTable();
    void AdjustLanguage();
    void AnimateGallery();
    void playClick();

    std::string shownPicture_;
};

}  // namespace gloam::shell
