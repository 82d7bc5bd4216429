#include "ui/control_bar_layout.hpp"

#include <string>

#include "engine/spoken_text.hpp"
#include "engine/widgets.hpp"
#include "text/resource_table.hpp"
#include "ui/game_manager.hpp"
#include "ui/panel_controller.hpp"
#include "ui/theme.hpp"

namespace gloam::shell {
namespace {

using engine::GameObject;
using engine::Vec2;

// The bar is exactly as tall as its slide, so that it is hidden when closed and shown whole
// when open; its picture (a body over a soft shadow) is squeezed to that height.
constexpr float kBarHeight = PanelController::kSlideDistance;
constexpr float kShadowHeight = kBarHeight * 14 / 150;
constexpr float kIconSize = 80;
constexpr float kIconCentre = kShadowHeight + (kBarHeight - kShadowHeight) / 2;
constexpr float kSlideSeconds = 0.8f;  // at speed 1
constexpr int kSlideKeys = 10;

// A slide of the bar between two heights, fast at first and settling at the end.
engine::Animation::Clip slide(const char* name, float from, float to) {
    engine::Animation::Track track{"", engine::Animation::Property::PositionY, {}};
    for (int k = 0; k <= kSlideKeys; ++k) {
        const float u = static_cast<float>(k) / kSlideKeys;
        const float eased = 1 - (1 - u) * (1 - u) * (1 - u);
        track.keys.push_back({u * kSlideSeconds, from + (to - from) * eased});
    }
    return {name, {track}, false};
}

// An icon button whose finger area spans its slot of the shown bar.
ControlBarButton addIconButton(GameObject& bar, const char* name, const char* icon, float centreX,
                               float slotWidth, const char* spokenSlug) {
    auto& object = bar.addChild(name);
    // Read aloud when the keyboard focus reaches it: a picture says nothing by itself.
    object.addComponent<engine::SpokenLabel>().slug = spokenSlug;
    object.rect().place({centreX / theme::kCanvasWidth, 0}, {slotWidth, kBarHeight}, {}, {0.5f, 0});
    auto& button = object.addComponent<engine::Button>();
    auto& face = object.addChild("Icon");
    face.rect().place({0.5f, 0}, {kIconSize, kIconSize}, {0, kIconCentre});
    auto& image = face.addComponent<engine::Image>();
    image.setSprite(icon);
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.color = theme::kBone;
    button.targetGraphic = &image;
    button.disabledColor = theme::kMuted.withAlpha(0.45f);
    // Under the button of the screen the bar sits on.
    auto& mark = object.addChild(PanelController::kCurrentMark);
    mark.rect().place({0.5f, 0}, {48, 5}, {0, kShadowHeight + 6});
    auto& markImage = mark.addComponent<engine::Image>();  // no picture: a plain dash
    markImage.color = theme::kLink;
    markImage.raycastTarget = false;
    mark.setActive(false);
    return {&object, &button, &mark};
}

}  // namespace

GameObject& addControlBar(GameObject& canvas) {
    auto& bar = canvas.addChild(PanelController::kObjectName);
    // Anchored at the top centre, its bottom edge on the canvas's top edge while closed.
    bar.rect().place({0.5f, 1}, {theme::kCanvasWidth, kBarHeight}, {0, 0}, {0.5f, 0});
    auto& ground = bar.addComponent<engine::Image>();
    ground.setSprite(text::res::kControlBar);
    ground.raycastTarget = false;

    auto& anim = bar.addComponent<engine::Animation>();
    anim.addClip(slide(PanelController::kSlideIn, 0, -PanelController::kSlideDistance));
    anim.addClip(slide(PanelController::kSlideOut, -PanelController::kSlideDistance, 0));
    auto& panel = bar.addComponent<PanelController>();

    // The bar's picture has four cells: the way out of the story (menu and settings), then
    // the three screens that carry the bar.
    constexpr float kCell = theme::kCanvasWidth / 4;
    constexpr float kPairGap = 116;  // between the centres of the menu and settings buttons
    ControlBarParts parts;
    const ControlBarButton menu = addIconButton(bar, "MenuBtn", text::res::kIconMenu,
                                                (kCell - kPairGap) / 2, kPairGap, "speech_menu");
    menu.control->onClick.addListener([&panel] { panel.onControlBarClick("Menu"); });
    parts.settings = addIconButton(bar, "SettingsBtn", text::res::kIconSettings,
                                   (kCell + kPairGap) / 2, kPairGap, "settings");
    parts.settings.control->onClick.addListener([&panel] { panel.PlayPageFlip(); });
    parts.settings.control->onClick.addListener(&GameManager::LoadSettings);
    parts.characterSheet = addIconButton(bar, "CharacterSheetBtn", text::res::kIconSheet,
                                         kCell * 1.5f, kCell, "character_sheet");
    parts.characterSheetGroup = &parts.characterSheet.object->addComponent<engine::OpacityGroup>();
    parts.characterSheet.control->onClick.addListener(
        [&panel] { panel.onControlBarClick("Char"); });
    parts.book =
        addIconButton(bar, "BookBtn", text::res::kIconBook, kCell * 2.5f, kCell, "speech_book");
    parts.book.control->onClick.addListener([&panel] { panel.onControlBarClick("Book"); });
    parts.help = addIconButton(bar, "HelpBtn", text::res::kIconHelp, kCell * 3.5f, kCell, "help");
    parts.help.control->onClick.addListener([&panel] { panel.onControlBarClick("Help"); });

    static_cast<ControlBarParts&>(panel) = parts;
    return bar;
}

}  // namespace gloam::shell
