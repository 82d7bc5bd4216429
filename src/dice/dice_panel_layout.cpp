/*
 * Builds the dice panel as templates: one die container and, beside it under the same parent, the
 * panel with its roller, controller, labels, toggle and splat. The builder stores pointers to the
 * parts in the controller and the roller, so those parts must live as long as the components that
 * use them. While the panel runs, DiceRow finds the dice among the panel's children by tag and
 * spaces them out on each update.
 */
#include "dice/dice_panel_layout.hpp"

#include "dice/dice_controller.hpp"
#include "dice/dice_roll_helper.hpp"
#include "engine/widgets.hpp"
#include "reading/theme.hpp"
#include "reading/ui_parts.hpp"

namespace gloam::dice {
namespace {

using engine::GameObject;
using reading::addText;

constexpr float kPanelHeight = 600;
constexpr float kDieSize = 150;
constexpr float kDieGap = 48;

// Puts the panel's die containers side by side in its middle.
class DiceRow : public engine::CloneableComponent<DiceRow> {
  public:
    void update() override {
        // The row is worked out afresh on each update, so dice may be added or removed at any
        // time. Destroyed ones still in the child list are skipped and leave no gap.
        std::vector<GameObject*> dice;
        for (GameObject* child : gameObject().children())
            if (child->tag() == "DiceContainer" && !child->isDestroyed()) dice.push_back(child);
        // Two dice take 2 * 150 + 48 = 348, so the centres start at -174 + 75 = -99 and the next
        // is at 99. With no dice the gap count must be forced to 0, because size() - 1 is unsigned
        // and would wrap to a huge number.
        const float total = static_cast<float>(dice.size()) * kDieSize +
                            static_cast<float>(dice.empty() ? 0 : dice.size() - 1) * kDieGap;
        float x = -total / 2 + kDieSize / 2;
        for (GameObject* die : dice) {
            die->rect().place({0.5f, 0.5f}, {kDieSize, kDieSize}, {x, 40});
            x += kDieSize + kDieGap;
        }
    }
    std::string_view typeName() const override { return "DiceRow"; }
};

// Adds a child with an empty text and returns that text, so the caller can keep its address for
// the controller. The position is that of the label's centre, measured from the anchor.
engine::Text& label(GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 size,
                    engine::Vec2 at, float textSize, engine::Color color, engine::TextAlign align) {
    auto& object = parent.addChild(name);
    object.rect().place(anchor, size, at);
    auto& text = addText(object, "", theme::kDisplay, textSize, color);
    text.style.align = align;
    text.style.verticalAlign = engine::VerticalAlign::Middle;
    return text;
}

engine::Animation::Clip splatClip() {
    using P = engine::Animation::Property;
    engine::Animation::Clip clip;
    clip.name = DiceController::kSplatClip;
    // The splat fades in while it shrinks past its final size to 0.95, then settles at 1. The
    // number stays hidden until 0.12 and is fully shown at 0.3, when the splat comes to rest.
    // "FinalValue" must match the name of the label built under the splat.
    clip.tracks.push_back({"", P::Opacity, {{0, 0}, {0.18f, 1}}});
    clip.tracks.push_back({"", P::Scale, {{0, 1.35f}, {0.18f, 0.95f}, {0.3f, 1}}});
    clip.tracks.push_back({"FinalValue", P::Opacity, {{0, 0}, {0.12f, 0}, {0.3f, 1}}});
    return clip;
}

}  // namespace

GameObject& addDicePanelTemplate(GameObject& parent) {
    auto& dieTemplate = parent.addChild("DieContainerTemplate");
    // DiceRow looks for this tag. The template itself is a sibling of the panel, not a child, so
    // it takes no place in the row.
    dieTemplate.setTag("DiceContainer");
    dieTemplate.rect().place({0.5f, 0.5f}, {kDieSize, kDieSize});
    auto& die = dieTemplate.addChild("Die");
    die.rect().stretch();
    die.addComponent<engine::Image>().preserveAspect = true;

    auto& panel = parent.addChild("DiceTemplate");
    panel.rect().topStretch(kPanelHeight);
    // The same height as the rect above; change both through kPanelHeight.
    panel.addComponent<engine::LayoutElement>().preferredHeight = kPanelHeight;
    auto& roller = panel.addComponent<DiceRollHelper>();
    roller.Dice = DiceRollHelper::loadFaces();
    roller.dicePanelTemplate = &dieTemplate;
    auto& controller = panel.addComponent<DiceController>();
    panel.addComponent<DiceRow>();

    auto& frame = panel.addChild("Frame");
    frame.rect().stretch();
    auto& frameImage = frame.addComponent<engine::Image>();
    frameImage.setSprite("Sprites/UI/card");
    frameImage.sliceBorder = 24;
    frameImage.color = theme::kSurface;

    const float w = theme::kColumnWidth;
    // The centre is half the width plus 32, so the left edge sits 32 from the panel's side; the
    // value opposite ends 32 from the right: -112 + 80 = -32.
    controller.charStatsLabel =
        &label(panel, "StatsLabel", {0, 1}, {w * 0.7f, 80}, {w * 0.35f + 32, -60},
               theme::kLabelSize, theme::kMuted, engine::TextAlign::Left);
    controller.charStatsValue = &label(panel, "StatsValue", {1, 1}, {160, 80}, {-112, -60}, 52,
                                       theme::kBone, engine::TextAlign::Right);

    auto& splat = panel.addChild(DiceController::kSplat);
    splat.rect().place({0.5f, 0.5f}, {440, 440}, {0, 30});
    auto& splatImage = splat.addComponent<engine::Image>();
    splatImage.setSprite("Sprites/UI/blood_splat");
    splatImage.preserveAspect = true;
    splatImage.raycastTarget = false;
    // Starts transparent, like the first opacity key of the clip; the number on it does too.
    splatImage.color = engine::Color::white().withAlpha(0);
    splat.addComponent<engine::Animation>().addClip(splatClip());
    controller.finalResultValue =
        &label(splat, "FinalValue", {0.5f, 0}, {300, 120}, {0, 40}, 96,
               engine::Color::white().withAlpha(0), engine::TextAlign::Centre);
    controller.finalResultValue->setText("0");

    // The dice go in here: the last three parts stay drawn above them.
    auto& toggleObject = panel.addChild("RollToggle");
    // Centred at the bottom, 360 wide, between the two 300-wide boxes that stand 32 from either
    // side.
    toggleObject.rect().place({0.5f, 0}, {360, 140}, {0, 110});
    auto& face = toggleObject.addComponent<engine::Image>();
    auto& toggle = toggleObject.addComponent<engine::Toggle>();
    toggle.targetGraphic = &face;
    toggle.shortcut = "r";
    auto& rolling = toggleObject.addChild("Rolling");
    rolling.rect().stretch();
    auto& rollingImage = rolling.addComponent<engine::Image>();
    rollingImage.raycastTarget = false;
    toggle.graphic = &rollingImage;
    controller.currentToggleBtn = &toggle;

    auto& sum = panel.addChild("DiceSum");
    sum.rect().place({0, 0}, {300, 160}, {182, 110});
    // The label fills the top 60 of the box and the value the bottom 90, which leaves 10 of the
    // 160 between them.
    controller.diceResultLabel =
        &label(sum, "DiceLabel", {0.5f, 1}, {300, 60}, {0, -30}, theme::kSmallSize, theme::kMuted,
               engine::TextAlign::Centre);
    controller.diceResultValue = &label(sum, "DiceValue", {0.5f, 0}, {300, 90}, {0, 45}, 64,
                                        theme::kBone, engine::TextAlign::Centre);
    controller.diceResultValue->setText("0");

    auto& final = panel.addChild("Final");
    final.rect().place({1, 0}, {300, 160}, {-182, 110});
    // Only the caption goes here; the final number itself is the label on the splat.
    controller.finalResultLabel =
        &label(final, "FinalLabel", {0.5f, 1}, {300, 60}, {0, -30}, theme::kSmallSize,
               theme::kMuted, engine::TextAlign::Centre);
    return panel;
}

}  // namespace gloam::dice
