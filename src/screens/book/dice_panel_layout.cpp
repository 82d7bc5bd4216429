/*
 * Builds the hidden template of the dice check panel together with the template for a single die.
 * Positions come from a chain of constants measured down from the top of the card, so changing one
 * distance moves everything below it and the card's height with it. The builder also wires the
 * parts into DiceController and DiceRollHelper, whose pointers are remapped when the panel is
 * copied. The dice themselves are not part of the template: DiceRow finds them by tag among the
 * panel's children and lines them up on each update.
 */
#include "screens/book/dice_panel_layout.hpp"

#include "engine/spoken_text.hpp"
#include "engine/widgets.hpp"
#include "screens/book/dice_controller.hpp"
#include "text/resource_table.hpp"
#include "ui/dice_roll_helper.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::dice {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using reading::addCentredLabel;
using reading::addText;

// The card, measured from its top: the dice, the roll button under them, a hairline, and the
// row of value tiles (statistic, dice roll, result), each a label above its number.
constexpr float kDieSize = 180;
constexpr float kDieGap = 56;
constexpr float kDiceTop = 56;
// The middle of the dice is 56 + 90 = 146 below the top; the splat is centred on the same point.
constexpr float kDiceCentre = kDiceTop + kDieSize / 2;
constexpr float kSplatSize = 420;
// The button starts 44 below the dice: 56 + 180 + 44 = 280.
constexpr float kToggleTop = kDiceTop + kDieSize + 44;
constexpr float kToggleWidth = 360;
constexpr float kToggleHeight = 140;
// The line lies 40 below the button, at 280 + 140 + 40 = 460, which puts the top of the tiles at
// 472.
constexpr float kDividerAt = kToggleTop + kToggleHeight + 40;
constexpr float kTileTop = kDividerAt + 12;
constexpr float kTileHeight = 210;
// Adds up to 472 + 210 + 24 = 706. The panel's rectangle and its layout element both use it, so
// the two must stay equal.
constexpr float kPanelHeight = kTileTop + kTileHeight + 24;
// Three equal tiles share the column after 48 units are set aside.
constexpr float kTileWidth = (theme::kColumnWidth - 48) / 3;

// Puts the panel's die containers side by side under the top of the card.
class DiceRow : public engine::CloneableComponent<DiceRow> {
  public:
    // Runs on each update because dice can join or leave the panel at run time; nothing is
    // remembered between calls.
    void update() override {
        std::vector<GameObject*> dice;
        // Dice already marked as destroyed are skipped, otherwise they would still take up room in
        // the row.
        for (GameObject* child : gameObject().children())
            if (child->tag() == "DiceContainer" && !child->isDestroyed()) dice.push_back(child);
        // Three dice take 3 * 180 + 2 * 56 = 652 units. The test for an empty row is needed
        // because size() is unsigned and 0 - 1 would wrap to a huge number.
        const float total = static_cast<float>(dice.size()) * kDieSize +
                            static_cast<float>(dice.empty() ? 0 : dice.size() - 1) * kDieGap;
        // The row is centred on the panel, and x is the centre of a die, not its edge: with three
        // dice it runs -236, 0, 236, with two -118, 118.
        float x = -total / 2 + kDieSize / 2;
        for (GameObject* die : dice) {
            die->rect().place({0.5f, 1}, {kDieSize, kDieSize}, {x, -kDiceCentre});
            x += kDieSize + kDieGap;
        }
    }
    std::string_view typeName() const override { return "DiceRow"; }
};

struct Tile {
    engine::Text* label = nullptr;
    engine::Text* value = nullptr;
};

// One value tile: its label (up to two lines) above its number, a short accent bar under it.
Tile addTile(GameObject& panel, const char* name, float anchorX, const char* labelName,
             const char* valueName, Color accent) {
    auto& tile = panel.addChild(name);
    // Anchored to the top of the panel, so offsets downwards are negative; the tile's centre lies
    // at -472 - 105 = -577.
    tile.rect().place({anchorX, 1}, {kTileWidth, kTileHeight}, {0, -kTileTop - kTileHeight / 2});
    Tile t;
    t.label = &addCentredLabel(tile, labelName, {0.5f, 1}, {kTileWidth - 16, 76}, {0, -44},
                               theme::kDisplayRegular, theme::kSmallSize, theme::kMuted);
    t.value = &addCentredLabel(tile, valueName, {0.5f, 0}, {kTileWidth - 16, 96}, {0, 88},
                               theme::kDisplay, 72, theme::kBone);
    // Stands until the controller writes a number, and remains in the result tile when the roll
    // type yields no final value.
    t.value->setText("0");
    auto& bar = tile.addChild("Accent");
    bar.rect().place({0.5f, 0}, {72, 6}, {0, 20});
    auto& barImage = bar.addComponent<engine::Image>();
    barImage.color = accent;
    barImage.raycastTarget = false;
    return t;
}

// The splat fades in while shrinking from 1.35 to 0.95, reached together at 0.18, then settles at
// its full size by 0.3. RollDice plays the clip under this name.
engine::Animation::Clip splatClip() {
    using P = engine::Animation::Property;
    engine::Animation::Clip clip;
    clip.name = DiceController::kSplatClip;
    clip.tracks.push_back({"", P::Opacity, {{0, 0}, {0.18f, 1}}});
    clip.tracks.push_back({"", P::Scale, {{0, 1.35f}, {0.18f, 0.95f}, {0.3f, 1}}});
    return clip;
}

}  // namespace

GameObject& addDicePanelTemplate(GameObject& parent) {
    auto& dieTemplate = parent.addChild("DieContainerTemplate");
    // This tag is what DiceRow looks for. The die template is a sibling of the panel, not a child,
    // so it is never counted as one of the panel's dice.
    dieTemplate.setTag("DiceContainer");
    dieTemplate.rect().place({0.5f, 1}, {kDieSize, kDieSize}, {0, -kDiceCentre});
    auto& die = dieTemplate.addChild("Die");
    die.rect().stretch();
    die.addComponent<engine::Image>().preserveAspect = true;

    auto& panel = parent.addChild("DiceTemplate");
    panel.rect().topStretch(kPanelHeight);
    panel.addComponent<engine::LayoutElement>().preferredHeight = kPanelHeight;
    auto& roller = panel.addComponent<DiceRollHelper>();
    roller.Dice = DiceRollHelper::loadFaces();
    // The roller copies its dice from this object, so the two templates have to be created
    // together.
    roller.dicePanelTemplate = &dieTemplate;
    auto& controller = panel.addComponent<DiceController>();
    panel.addComponent<DiceRow>();

    // The card of the creation dice: the raised surface with its hairline border.
    auto& frame = panel.addChild("Frame");
    // Added ahead of the panel's other children so that the card is drawn behind them.
    frame.rect().stretch();
    auto& frameImage = frame.addComponent<engine::Image>();
    frameImage.setSprite(text::res::kCard);
    frameImage.sliceBorder = 24;
    frameImage.raycastTarget = false;

    // Decoration behind the dice, shown once the section is rolled.
    auto& splat = panel.addChild(DiceController::kSplat);
    // The controller finds this object by the name kSplat, both to reveal it for a remembered roll
    // and to play its clip after a new one.
    splat.rect().place({0.5f, 1}, {kSplatSize, kSplatSize}, {0, -kDiceCentre});
    auto& splatImage = splat.addComponent<engine::Image>();
    splatImage.setSprite(text::res::kBloodSplat);
    splatImage.preserveAspect = true;
    splatImage.raycastTarget = false;
    // Fully transparent at first; the clip raises the object's opacity, while revealSplat() sets
    // the picture's colour.
    splatImage.color = engine::Color::white().withAlpha(0);
    splat.addComponent<engine::Animation>().addClip(splatClip());

    reading::addHairline(panel, "Divider", {0.5f, 1}, {theme::kColumnWidth - 96, 2},
                         {0, -kDividerAt});
    // The dividers stand at the thirds of the panel, between tiles centred at 1/6, 1/2 and 5/6.
    // They are 64 shorter than a tile but share its centre, leaving 32 free at each end.
    for (const float x : {1.0f / 3, 2.0f / 3})
        reading::addHairline(panel, "TileDivider", {x, 1}, {2, kTileHeight - 64},
                             {0, -kTileTop - kTileHeight / 2});

    const Tile stats = addTile(panel, "Stats", 1.0f / 6, "StatsLabel", "StatsValue", theme::kLink);
    controller.charStatsLabel = stats.label;
    controller.charStatsValue = stats.value;

    // The dice go in here: the last three parts stay drawn above them.
    auto& toggleObject = panel.addChild("RollToggle");
    toggleObject.rect().place({0.5f, 1}, {kToggleWidth, kToggleHeight},
                              {0, -kToggleTop - kToggleHeight / 2});
    // The face sits on the toggle object itself and the rolling picture on a child. AdjustLanguage
    // relies on this: it takes the first image it finds from the toggle as the face and reaches
    // the other through toggle.graphic.
    auto& face = toggleObject.addComponent<engine::Image>();
    auto& toggle = toggleObject.addComponent<engine::Toggle>();
    toggle.targetGraphic = &face;
    toggle.shortcut = "r";
    // Its picture carries the word; read aloud it says what it does.
    toggleObject.addComponent<engine::SpokenLabel>().slug = "speech_roll";
    auto& rolling = toggleObject.addChild("Rolling");
    rolling.rect().stretch();
    auto& rollingImage = rolling.addComponent<engine::Image>();
    rollingImage.raycastTarget = false;
    toggle.graphic = &rollingImage;
    controller.currentToggleBtn = &toggle;

    const Tile sum = addTile(panel, "DiceSum", 0.5f, "DiceLabel", "DiceValue", theme::kHairline);
    controller.diceResultLabel = sum.label;
    controller.diceResultValue = sum.value;

    const Tile final = addTile(panel, "Final", 5.0f / 6, "FinalLabel", "FinalValue", theme::kBlood);
    controller.finalResultLabel = final.label;
    controller.finalResultValue = final.value;
    return panel;
}

}  // namespace gloam::dice
