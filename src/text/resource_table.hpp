// Every picture, font and sound the screens use, by resource path, so that the lint can prove
// the assets hold them all. The screens name them through these constants only; the section and
// gallery pictures and the item pictures are tables of the story (story/info.hpp,
// story/item_manager.hpp).
#pragma once

#include <span>

#include "engine/resources.hpp"

namespace gloam::text {

namespace res {

// Backgrounds and frames.
inline constexpr const char* kBookBackground = "Sprites/UI/bg_book";
inline constexpr const char* kMenuBackground = "Sprites/UI/bg_menu";
inline constexpr const char* kPanelBackground = "Sprites/UI/bg_panel";
inline constexpr const char* kCard = "Sprites/UI/card";
inline constexpr const char* kDialogFrame = "Sprites/UI/dialog_frame";
inline constexpr const char* kGalleryFrame = "Sprites/UI/gallery_frame";
inline constexpr const char* kGalleryLocked = "Sprites/UI/gallery_locked";
inline constexpr const char* kBloodSplat = "Sprites/UI/blood_splat";
inline constexpr const char* kControlBar = "Sprites/UI/control_bar";
// Controls.
inline constexpr const char* kButton = "Sprites/UI/button";
inline constexpr const char* kDangerButton = "Sprites/UI/button_danger";
inline constexpr const char* kLinkButton = "Sprites/UI/btn_link";
inline constexpr const char* kDisabledLink = "Sprites/btn_link_disabled";
inline constexpr const char* kScrollHandle = "Sprites/UI/scroll_handle";
inline constexpr const char* kSliderTrack = "Sprites/UI/slider_track";
inline constexpr const char* kSliderFill = "Sprites/UI/slider_fill";
inline constexpr const char* kSwitchOff = "Sprites/UI/switch_off";
inline constexpr const char* kSwitchOn = "Sprites/UI/switch_on";
inline constexpr const char* kArrowLeft = "Sprites/UI/arrow_left";
inline constexpr const char* kArrowRight = "Sprites/UI/arrow_right";
inline constexpr const char* kShare = "Sprites/UI/share";
inline constexpr const char* kShareTwitter = "Sprites/UI/share_twitter";
inline constexpr const char* kShareFacebook = "Sprites/UI/share_facebook";
// The control bar's icons.
inline constexpr const char* kIconMenu = "Sprites/UI/icon_menu";
inline constexpr const char* kIconSettings = "Sprites/UI/icon_settings";
inline constexpr const char* kIconSheet = "Sprites/UI/icon_sheet";
inline constexpr const char* kIconBook = "Sprites/UI/icon_book";
inline constexpr const char* kIconHelp = "Sprites/UI/icon_help";
// The dice: the faces are kDieFace followed by the pips, 1 to 6.
inline constexpr const char* kDieFace = "Sprites/Dice/die";
inline constexpr const char* kDieOne = "Sprites/Dice/die1";
inline constexpr int kDieFaces = 6;
inline constexpr const char* kDiceRolling = "Sprites/btn_dice_hover";
inline constexpr const char* kDiceRollingAlt = "Sprites/btn_dice_hover_alt";
// Pictures of a language: the path is followed by the language name ("English"...).
inline constexpr const char* kLogo = "Sprites/logo_";
inline constexpr const char* kDiceButton = "Sprites/btn_dice_normal_";
inline constexpr const char* kFigureMainStats = "Sprites/fig_1_main_stats_";
inline constexpr const char* kFigureVitality = "Sprites/figure_2_hp_psych_";
// The faces of the interface (a language's own faces are in text/font_choices.hpp).
inline constexpr const char* kSerif = "Fonts/PTSerif-Regular";
inline constexpr const char* kSerifItalic = "Fonts/PTSerif-Italic";
inline constexpr const char* kDisplay = "Fonts/PTSans-Bold";
inline constexpr const char* kDisplayRegular = "Fonts/PTSans-Regular";
// The sounds.
inline constexpr const char* kClick = "Audio/button_click";
inline constexpr const char* kPageFlip = "Audio/page_flip";
inline constexpr const char* kDialogPop = "Audio/dialog_pop";
inline constexpr const char* kDiceRoll = "Audio/dice_roll";
inline constexpr const char* kMusic = "Audio/music_loop";

}  // namespace res

struct ScreenResource {
    const char* path;
    engine::ResourceKind kind;
    // The path is completed by each language's name.
    bool perLanguage = false;
    // The path is completed by 1 to this number (the dice faces); 0 when it stands alone.
    int numbered = 0;
};

// Every entry of res, and the faces of the languages.
std::span<const ScreenResource> screenResources();

}  // namespace gloam::text
