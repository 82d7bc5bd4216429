/*
 * Holds the table of pictures, fonts and sounds the screens use, built at compile time and handed
 * out as a read-only view. Most rows name one resource; a few stand for a family whose paths are
 * completed by a language name or a number.
 */
#include "text/resource_table.hpp"

#include "text/font_choices.hpp"

namespace gloam::text {
namespace {

using engine::ResourceKind;

// The two fields left out keep their defaults, so the path stands alone.
constexpr ScreenResource picture(const char* path) {
    return {path, ResourceKind::Picture};
}

constexpr ScreenResource font(const char* path) {
    return {path, ResourceKind::Font};
}

constexpr ScreenResource sound(const char* path) {
    return {path, ResourceKind::Audio};
}

// The path is only a stem: "Sprites/logo_" becomes "Sprites/logo_English" for English.
constexpr ScreenResource ofEachLanguage(const char* path) {
    return {path, ResourceKind::Picture, true};
}

// Kept by hand: a constant added to res reaches the users of this table only through a row here.
// kDieOne has no row of its own because the kDieFace row, numbered 1 to 6, already covers
// "Sprites/Dice/die1".
constexpr ScreenResource kAll[] = {
    picture(res::kBookBackground),
    picture(res::kMenuBackground),
    picture(res::kPanelBackground),
    picture(res::kCard),
    picture(res::kDialogFrame),
    picture(res::kGalleryFrame),
    picture(res::kGalleryLocked),
    picture(res::kBloodSplat),
    picture(res::kControlBar),
    picture(res::kButton),
    picture(res::kDangerButton),
    picture(res::kLinkButton),
    picture(res::kDisabledLink),
    picture(res::kScrollHandle),
    picture(res::kSliderTrack),
    picture(res::kSliderFill),
    picture(res::kSwitchOff),
    picture(res::kSwitchOn),
    picture(res::kArrowLeft),
    picture(res::kArrowRight),
    picture(res::kShare),
    picture(res::kShareTwitter),
    picture(res::kShareFacebook),
    picture(res::kIconMenu),
    picture(res::kIconSettings),
    picture(res::kIconSheet),
    picture(res::kIconBook),
    picture(res::kIconHelp),
    {res::kDieFace, ResourceKind::Picture, false, res::kDieFaces},
    picture(res::kDiceRolling),
    picture(res::kDiceRollingAlt),
    ofEachLanguage(res::kLogo),
    ofEachLanguage(res::kDiceButton),
    ofEachLanguage(res::kFigureMainStats),
    ofEachLanguage(res::kFigureVitality),
    font(res::kSerif),
    font(res::kSerifItalic),
    font(res::kDisplay),
    font(res::kDisplayRegular),
    font(kFrenchFont),
    sound(res::kClick),
    sound(res::kPageFlip),
    sound(res::kDialogPop),
    sound(res::kDiceRoll),
    sound(res::kMusic),
};

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const ScreenResource> screenResources() {
    return kAll;
}

}  // namespace gloam::text
