/*
 * Builds the character creation screen: a header with a row of progress steps, six panels that
 * share one scroll view, and a splash of blood over the dice. The first panel explains with two
 * figures; the other five are stamped from a table, one statistic to a row, and share the same
 * dice card. Taps go to RulesController, which switches panels, rolls for a statistic by its key
 * or starts the game. The widgets it needs are collected in a local CreationParts and copied into
 * it once all of them exist. Two small components keep the progress steps and the splash in line
 * with the panel and dice on show.
 */
#include "screens/creation/creation_layout.hpp"

#include "text/resource_table.hpp"
#include "ui/control_bar_layout.hpp"

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/spoken_text.hpp"
#include "engine/widgets.hpp"
#include "screens/creation/creation_spoken_text.hpp"
#include "screens/creation/rules_controller.hpp"
#include "ui/character_sheet_component.hpp"
#include "ui/dice_roll_helper.hpp"
#include "ui/holders_layout.hpp"
#include "ui/modal_helper.hpp"
#include "ui/scroll_bar_helper.hpp"
#include "ui/theme.hpp"
#include "ui/ui_parts.hpp"

namespace gloam::dice {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using reading::addCentredLabel;
using reading::addRichText;
using reading::addText;

constexpr float kHeaderHeight = 150;
constexpr float kHeadingHeight = 112;
constexpr float kContentTop = theme::kMarginTop + kHeaderHeight + 8;
constexpr float kLinkHeight = 128;
// A figure is as wide as the column and keeps the shape 1000 by 600, so a column 500 wide would
// give a height of 300.
constexpr float kFigureHeight = theme::kColumnWidth * 600.0f / 1000.0f;

// The dice card of a statistic panel, measured from its top.
constexpr float kDie = 264;
constexpr float kDieGap = 72;
constexpr float kDiceTop = 72;
// The offsets build on one another: the toggle starts at 72 + 264 + 52 = 388, the divider lies at
// 388 + 140 + 56 = 584, and the card is 584 + 12 + 252 + 28 = 876 high. Changing the die's size
// therefore moves everything below it and lets the card grow to match.
constexpr float kToggleTop = kDiceTop + kDie + 52;
constexpr float kToggleHeight = 140;
constexpr float kDividerAt = kToggleTop + kToggleHeight + 56;
constexpr float kTileHeight = 252;
constexpr float kCardHeight = kDividerAt + 12 + kTileHeight + 28;

// Keeps the splat centred on the dice being shown, wherever the panel has scrolled them.
class SplatPlacement : public engine::CloneableComponent<SplatPlacement> {
  public:
    // Takes the mean of the dice centres: two dice at x 300 and 636 put the splat at 468. When no
    // dice are found it stays where it last stood, which also avoids dividing by zero.
    void update() override {
        const auto dice = engine::Engine::get().findAllWithTag("Dice");
        if (dice.empty()) return;
        Vec2 sum;
        for (const GameObject* die : dice)
            sum = sum + die->rect().world.centre();
        const Vec2 centre = sum * (1.0f / static_cast<float>(dice.size()));
        GameObject* parent = gameObject().parent();
        // The dice centres are world positions, while place() with the anchor {0, 0} measures from
        // the parent's lower corner. Subtracting that corner converts one into the other; without
        // it the splat would be off by the parent's own position.
        const Vec2 origin = parent ? parent->rect().world.min() : Vec2{};
        const Vec2 size = gameObject().rect().sizeDelta();
        gameObject().rect().place({0, 0}, size, centre - origin);
    }
    std::string_view typeName() const override { return "SplatPlacement"; }
};

// The six steps under the heading: the panels behind the player, the one shown, those ahead.
class CreationProgress : public engine::CloneableComponent<CreationProgress> {
  public:
    RulesController* controller = nullptr;
    std::vector<engine::Image*> steps;

    // Colours are compared before they are written, so markChanged is called only when a step
    // really changes and an idle screen is not marked again and again. With the current index at
    // 2, steps 0 and 1 are faded, step 2 is in full colour and the rest are plain.
    void update() override {
        if (!controller) return;
        const auto current = static_cast<std::size_t>(controller->currentScene());
        bool changed = false;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Color want = i < current    ? theme::kLink.withAlpha(0.55f)
                               : i == current ? theme::kLink
                                              : theme::kRaised;
            if (!(steps[i]->color == want)) {
                steps[i]->color = want;
                changed = true;
            }
        }
        if (changed) engine::Engine::get().markChanged();
    }
    std::string_view typeName() const override { return "CreationProgress"; }
};

// A child of a stacked panel, of a fixed height.
GameObject& stacked(GameObject& parent, const std::string& name, float height) {
    // The height goes to the rect and also to the layout element as the preferred height, so the
    // two agree when the vertical stack arranges its children.
    auto& object = parent.addChild(name);
    object.rect().topStretch(height);
    object.addComponent<engine::LayoutElement>().preferredHeight = height;
    return object;
}

// Panels start inactive because they all occupy the same scroll view and would otherwise lie on
// top of one another. buildCreationScreen wakes the first one itself.
GameObject& addPanel(GameObject& scroll, const std::string& name) {
    auto& panel = scroll.addChild(name);
    panel.rect().topStretch(0);
    auto& stack = panel.addComponent<engine::VerticalLayoutGroup>();
    stack.paddingLeft = stack.paddingRight = theme::kMarginSide;
    stack.paddingTop = 40;
    stack.paddingBottom = 64;
    stack.spacing = 40;
    panel.addComponent<engine::OpacityGroup>();
    panel.setActive(false);
    return panel;
}

// A full-width link with a chevron, like the story's links; its caption follows the reading size.
engine::Text& addLink(GameObject& panel, std::function<void()> onTap) {
    auto link = reading::addLinkButton(panel, "Link", "LinkText");
    link.object.rect().topStretch(kLinkHeight);
    link.object.addComponent<engine::LayoutElement>().preferredHeight = kLinkHeight;
    link.button.onClick.addListener(std::move(onTap));
    link.button.shortcut = "enter";                    // Enter goes on from every panel
    link.object.addComponent<engine::OpacityGroup>();  // dimmed while its roll waits
    link.caption.gameObject().setTag(RulesController::kTextTag);
    return link.caption;
}

// Carries the same tag as the link captions, so whatever acts on kTextTag reaches body text and
// links alike.
engine::RichText& addBody(GameObject& panel, float size, engine::TextAlign align) {
    auto& body = panel.addChild("Body");
    body.setTag(RulesController::kTextTag);
    body.rect().topStretch(0);
    auto& text = addRichText(body, "", theme::kSerif, size, theme::kBone);
    text.style.lineSpacing = theme::kLineSpacing;
    text.style.align = align;
    return text;
}

// Plain pointers to one panel's widgets, which belong to their game objects. The struct is
// returned by value so that the caller can spread the pointers over the separately named fields of
// CreationParts.
struct StatPanel {
    engine::RichText* body = nullptr;
    engine::Text* diceLabel = nullptr;
    engine::Text* statLabel = nullptr;
    engine::Text* diceResult = nullptr;
    engine::Text* value = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Text* link = nullptr;
};

// Instruction, the dice card (two dice, the roll toggle, the sum and the value) and the link.
StatPanel addStatPanel(GameObject& panel, Color accent, std::function<void(bool)> onToggle,
                       std::function<void()> onLink) {
    StatPanel p;
    p.body = &addBody(panel, 40, engine::TextAlign::Centre);

    auto& card = stacked(panel, "DiceCard", kCardHeight);
    auto& cardImage = card.addComponent<engine::Image>();
    cardImage.setSprite(text::res::kCard);
    cardImage.sliceBorder = 24;
    cardImage.raycastTarget = false;

    for (int k = 0; k < 2; ++k) {
        auto& die = card.addChild("Die_" + std::to_string(k + 1));
        die.setTag("Dice");
        // The dice stand either side of the card's middle at -168 and 168, from (264 + 72) / 2.
        // Half a die is 132, so the inner edges are at -36 and 36 and the gap of 72 is kept.
        const float x = (k == 0 ? -1.0f : 1.0f) * (kDie + kDieGap) / 2;
        // Anchored to the card's top edge with y pointing up, so the centre lies at -72 - 132 =
        // -204. The toggle and the divider below use the same negative offsets.
        die.rect().place({0.5f, 1}, {kDie, kDie}, {x, -kDiceTop - kDie / 2});
        auto& image = die.addComponent<engine::Image>();
        image.setSprite(text::res::kDieOne);
        image.preserveAspect = true;
        image.raycastTarget = false;
    }

    auto& toggleObject = card.addChild("RollToggle");
    toggleObject.rect().place({0.5f, 1}, {360, kToggleHeight},
                              {0, -kToggleTop - kToggleHeight / 2});
    auto& face = toggleObject.addComponent<engine::Image>();
    face.setSprite(std::string(text::res::kDiceButton) + "English");
    auto& toggle = toggleObject.addComponent<engine::Toggle>();
    toggle.targetGraphic = &face;
    toggle.onValueChanged.addListener(std::move(onToggle));
    toggle.shortcut = "r";
    // Its picture carries the word; read aloud it says what it does.
    toggleObject.addComponent<engine::SpokenLabel>().slug = "speech_roll";
    // This second image covers the whole toggle face, so it must not be a raycast target, or it
    // would stand between the tap and the toggle.
    auto& rolling = toggleObject.addChild("Rolling");
    rolling.rect().stretch();
    auto& rollingImage = rolling.addComponent<engine::Image>();
    rollingImage.setSprite(text::res::kDiceRollingAlt);
    rollingImage.raycastTarget = false;
    toggle.graphic = &rollingImage;
    p.toggle = &toggle;

    reading::addHairline(card, "Divider", {0.5f, 1}, {theme::kColumnWidth - 96, 2},
                         {0, -kDividerAt});
    reading::addHairline(card, "TileDivider", {0.5f, 0}, {2, kTileHeight - 64},
                         {0, 28 + kTileHeight / 2});

    // The label and number columns hold the addresses of fields in p, so the loop stores the new
    // widgets straight into the result. Both rows must therefore stay in step with StatPanel.
    const struct {
        const char* name;
        float anchorX;
        engine::Text** label;
        engine::Text** number;
        Color bar;
    } tiles[] = {{"DiceTile", 0.25f, &p.diceLabel, &p.diceResult, theme::kHairline},
                 {"StatTile", 0.75f, &p.statLabel, &p.value, accent}};
    for (const auto& t : tiles) {
        auto& tile = card.addChild(t.name);
        // Tiles hang from the card's bottom edge with their centres at a quarter and three
        // quarters of its width. The centre is 28 + 126 = 154 up, so a tile's top is 280 up, or
        // 596 from the card's top, which is 12 below the divider.
        tile.rect().place({t.anchorX, 0}, {(theme::kColumnWidth - 48) / 2, kTileHeight},
                          {0, 28 + kTileHeight / 2});
        *t.label = &addCentredLabel(tile, "Label", {0.5f, 1}, {420, 56}, {0, -44},
                                    theme::kDisplayRegular, theme::kSmallSize, theme::kMuted);
        *t.number = &addCentredLabel(tile, "Value", {0.5f, 0}, {420, 132}, {0, 100},
                                     theme::kDisplay, 92, theme::kBone);
        (*t.number)->setText("0");
        auto& bar = tile.addChild("Accent");
        bar.rect().place({0.5f, 0}, {72, 6}, {0, 22});
        auto& barImage = bar.addComponent<engine::Image>();
        barImage.color = t.bar;
        barImage.raycastTarget = false;
    }

    // Added after the card, since the stack follows the order of children and the link belongs
    // beneath the dice.
    p.link = &addLink(panel, std::move(onLink));
    return p;
}

// Each key is a time and a value. The splat appears by 0.08, holds at 0.85 until 0.4 and is gone
// at 1.1; meanwhile it swells from 0.55 past full size to 1.08 and settles at 1 by 0.24. Because
// the opacity ends at 0, nothing has to hide the splat afterwards.
engine::Animation::Clip splatClip() {
    using P = engine::Animation::Property;
    engine::Animation::Clip clip;
    clip.name = RulesController::kSplatClip;
    clip.tracks.push_back({"", P::Opacity, {{0, 0}, {0.08f, 0.85f}, {0.4f, 0.85f}, {1.1f, 0}}});
    clip.tracks.push_back({"", P::Scale, {{0, 0.55f}, {0.12f, 1.08f}, {0.24f, 1}}});
    return clip;
}

}  // namespace

void buildCreationScreen(engine::Scene& scene) {
    shell::addLongLivedHolders(scene);

    auto& canvas = reading::addCanvas(scene, text::res::kPanelBackground);
    canvas.addComponent<ui::CharacterSheetComponent>();
    auto& controller = canvas.addComponent<RulesController>();
    CreationParts parts;
    canvas.addComponent<CreationSpokenText>();
    auto& modal = canvas.addComponent<reading::ModalHelper>();
    auto& roller = canvas.addComponent<DiceRollHelper>();
    roller.Dice = DiceRollHelper::loadFaces();
    parts.diceM = &roller;
    // The listeners below outlive this function, so they capture this pointer by value. The
    // controller sits on the same canvas as the buttons and toggles that call it.
    RulesController* rules = &controller;

    // Heading and the six steps.
    auto& header = reading::addHeaderBand(canvas, "Header", kHeaderHeight);
    auto& heading = header.addChild("Heading");
    heading.rect().anchorMin = {0, 1};
    heading.rect().anchorMax = {1, 1};
    // The heading takes the upper 112 of the band's 150. The progress row lies between 18 and 26
    // from the bottom, which makes it 8 high and leaves 12 between the two.
    heading.rect().offsetMin = {0, -kHeadingHeight};
    heading.rect().offsetMax = {0, 0};
    auto& headingText = addRichText(heading, "", theme::kDisplay, 64, theme::kBone);
    headingText.style.align = engine::TextAlign::Centre;
    headingText.style.verticalAlign = engine::VerticalAlign::Middle;
    parts.txt_Heading = &headingText;

    auto& progress = header.addChild("Progress");
    progress.rect().anchorMin = {0, 0};
    progress.rect().anchorMax = {1, 0};
    progress.rect().offsetMin = {160, 18};
    progress.rect().offsetMax = {-160, 26};
    auto& steps = progress.addComponent<CreationProgress>();
    steps.controller = rules;
    constexpr float kStepGap = 14;
    for (std::size_t i = 0; i < RulesController::kPanels; ++i) {
        auto& step = progress.addChild("Step_" + std::to_string(i + 1));
        const float n = static_cast<float>(RulesController::kPanels);
        // Anchors divide the row into equal shares: with six panels, index 2 spans from 2/6 to 3/6
        // of the width. The inset of 7 on either side then leaves a gap of 14 between neighbours.
        step.rect().anchorMin = {static_cast<float>(i) / n, 0};
        step.rect().anchorMax = {static_cast<float>(i + 1) / n, 1};
        step.rect().offsetMin = {kStepGap / 2, 0};
        step.rect().offsetMax = {-kStepGap / 2, 0};
        auto& image = step.addComponent<engine::Image>();
        image.color = theme::kRaised;
        image.raycastTarget = false;
        // The position in this list is the panel index that CreationProgress compares with
        // currentScene, so the steps must be added in panel order.
        steps.steps.push_back(&image);
    }

    // The panels, one at a time in the scroll view.
    auto& scroll = canvas.addChild("ScrollView");
    scroll.rect().stretch(0, 0, theme::kMarginBottom, kContentTop);
    auto& view = scroll.addComponent<engine::ScrollView>();
    scroll.addComponent<engine::RectMask>();
    auto& scrollBar = scroll.addComponent<reading::ScrollBarHelper>();
    parts.scrollView = &scroll;

    auto& intro = addPanel(scroll, "Panel_1");
    intro.setActive(true);
    // The scroll view moves whichever panel is its content, so the content and the active panel
    // have to be the same one. At the start both are the intro.
    view.content = &intro;
    const struct {
        const char* title;
        const char* figure;
        engine::Text** titleText;
        engine::Image** image;
        engine::RichText** body;
    } figures[] = {{"Figure_1_Title", "Figure_1", &parts.txt_Panel_1_Figure_1, &parts.figure1,
                    &parts.txt_Panel_1_Figure_1_Body},
                   {"Figure_2_Title", "Figure_2", &parts.txt_Panel_1_Figure_2, &parts.figure2,
                    &parts.txt_Panel_1_Figure_2_Body}};
    bool first = true;
    for (const auto& f : figures) {
        // Sets the second figure apart from the first. With the stack's spacing of 40 on both
        // sides of this spacer, the distance comes to 40 + 8 + 40 = 88.
        if (!first) stacked(intro, "Gap", 8);
        first = false;
        auto& title = intro.addChild(f.title);
        title.setTag(RulesController::kTextTag);
        title.rect().topStretch(0);
        *f.titleText = &addText(title, "", theme::kDisplay, 33, theme::kLink);
        auto& figure = stacked(intro, f.figure, kFigureHeight);
        auto& image = figure.addComponent<engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        *f.image = &image;
        *f.body = &addBody(intro, 34, engine::TextAlign::Left);
    }
    // InitScreen counts from 0 as parts.screens does, so 1 opens the object named Panel_2.
    parts.txt_Panel_1_Link = &addLink(intro, [rules] { rules->InitScreen(1); });
    parts.screens[0] = &intro;

    // Row order is panel order: row i becomes Panel_(i + 2) and goes into screens[i + 1]. The key
    // is the string handed to RollDice, and the pointer columns say which fields of parts receive
    // the widgets. A new row needs its own set of fields and room in screens.
    const struct {
        const char* key;
        Color accent;
        engine::RichText** body;
        engine::Text** diceLabel;
        engine::Text** statLabel;
        engine::Text** link;
        engine::Text** diceResult;
        engine::Text** value;
        engine::Toggle** toggle;
    } stats[] = {
        {"strength", theme::kBruise, &parts.txt_Panel_2_Body, &parts.txt_Panel_2_DiceLabel,
         &parts.txt_Panel_2_StrengthLabel, &parts.txt_Panel_2_Link, &parts.strengthDiceResult,
         &parts.strengthValue, &parts.toggleStrength},
        {"agility", theme::kBruise, &parts.txt_Panel_3_Body, &parts.txt_Panel_3_DiceLabel,
         &parts.txt_Panel_3_AgilityLabel, &parts.txt_Panel_3_Link, &parts.agilityDiceResult,
         &parts.agilityValue, &parts.toggleAgility},
        {"will", theme::kBruise, &parts.txt_Panel_4_Body, &parts.txt_Panel_4_DiceLabel,
         &parts.txt_Panel_4_WillLabel, &parts.txt_Panel_4_Link, &parts.willDiceResult,
         &parts.willValue, &parts.toggleWill},
        {"hp", theme::kBlood, &parts.txt_Panel_5_Body, &parts.txt_Panel_5_DiceLabel,
         &parts.txt_Panel_5_HPLabel, &parts.txt_Panel_5_Link, &parts.hpDiceResult, &parts.hpValue,
         &parts.toggleHP},
        {"psych", theme::kBile, &parts.txt_Panel_6_Body, &parts.txt_Panel_6_DiceLabel,
         &parts.txt_Panel_6_PsychLabel, &parts.txt_Panel_6_Link, &parts.psychDiceResult,
         &parts.psychValue, &parts.togglePsych},
    };
    for (std::size_t i = 0; i < std::size(stats); ++i) {
        const auto& s = stats[i];
        auto& panel = addPanel(scroll, "Panel_" + std::to_string(i + 2));
        const std::string key = s.key;
        const bool last = i + 1 == std::size(stats);
        // Row 0 is screen 1, so its link opens screen 2, and row 3 opens screen 5. The last row
        // would ask for screen 6, which does not exist, so its link starts the game instead.
        const auto next = static_cast<std::int32_t>(i + 2);
        std::function<void()> onLink = [rules] { rules->StartGame(); };
        if (!last) onLink = [rules, next] { rules->InitScreen(next); };
        // The toggle's new value is ignored, so a change in either direction is passed on as a
        // request to roll this statistic.
        const StatPanel p = addStatPanel(
            panel, s.accent, [rules, key](bool) { rules->RollDice(key); }, std::move(onLink));
        *s.body = p.body;
        *s.diceLabel = p.diceLabel;
        *s.statLabel = p.statLabel;
        *s.link = p.link;
        *s.diceResult = p.diceResult;
        *s.value = p.value;
        *s.toggle = p.toggle;
        parts.screens[i + 1] = &panel;
    }
    reading::addScrollHandle(scroll, scrollBar);

    // The splash of blood over the dice when a roll ends; drawn above the panels, never in the
    // way of a tap.
    auto& splat = canvas.addChild(RulesController::kSplat);
    // The middle of the canvas is just a starting place; SplatPlacement keeps the size and moves
    // the splat once it finds dice.
    splat.rect().place({0, 0}, {640, 640}, {theme::kCanvasWidth / 2, theme::kCanvasHeight / 2});
    auto& splatImage = splat.addComponent<engine::Image>();
    splatImage.setSprite(text::res::kBloodSplat);
    splatImage.preserveAspect = true;
    splatImage.raycastTarget = false;
    // Fully transparent at rest, so the splat is not seen before its clip has run.
    splatImage.color = Color::white().withAlpha(0);
    parts.splat = &splat.addComponent<engine::Animation>();
    parts.splat->addClip(splatClip());
    splat.addComponent<SplatPlacement>();

    // Copies just the CreationParts base into the controller. It has to come after the last
    // assignment to parts, here the splat, since later changes to the local copy would be lost.
    static_cast<CreationParts&>(controller) = parts;
    shell::addControlBar(canvas);

    auto& templates = canvas.addChild("Templates");
    templates.setActive(false);
    // Set on the modal helper directly, as the dialog template is not passed through
    // CreationParts. Its inactive parent keeps the template itself out of sight.
    modal.modalTemplate = &reading::addDialogTemplate(templates);
}

}  // namespace gloam::dice
