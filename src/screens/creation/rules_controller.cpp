/*
 * Runs character creation as a chain of panels shown one at a time, with InitScreen as the gate
 * between them. A panel's toggle calls RollDice twice: the first change sets the dice rolling, the
 * second stops them and passes the faces to DiceResultTrigger, which writes the texts and the
 * matching number. ValidateChoice reads those texts, so what is shown decides whether a panel may
 * be left. StartGame applies the check a last time, copies the numbers to storage and loads the
 * gamebook. statPanels ties these steps: its order must match the panels and the five number
 * fields.
 */
#include "screens/creation/rules_controller.hpp"

#include <charconv>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "screens/creation/creation_spoken_text.hpp"
#include "story/persistent_storage.hpp"
#include "story/stat_rolls.hpp"
#include "text/resource_table.hpp"
#include "ui/animation_helper.hpp"
#include "ui/dice_roll_helper.hpp"
#include "ui/font_helper.hpp"
#include "ui/game_manager.hpp"
#include "ui/language_manager.hpp"
#include "ui/modal_helper.hpp"
#include "ui/read_aloud.hpp"
#include "ui/scroll_bar_helper.hpp"
#include "ui/sound_manager.hpp"
#include "ui/surface_tap.hpp"

namespace gloam::dice {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;
using localisation::FontHelper;
using localisation::LanguageManager;

std::string slug(const char* name) {
    return LanguageManager::text(name);
}

void show(engine::TextBase* text, const std::string& value) {
    if (text) text->setText(value);
}

// The number a value text shows, as the statistic it stands for; 0 when it shows none.
std::int32_t readBack(const engine::Text* text) {
    if (!text) return 0;
    const std::string& s = text->text;
    std::int32_t value = 0;
    // The whole text has to be a number: "12" gives 12, while "12 HP" or an empty text gives 0,
    // since parsing must reach the end without an error.
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size() ? value : 0;
}

}  // namespace

// Built afresh from the current pointers on every call, so a copy of the screen gets its own parts
// once remap has run. The position counts: entry k, from 0, belongs to panel k + 1 and to entry k
// of the number list in DiceResultTrigger.
std::array<CreationParts::StatPanel, CreationParts::kStatistics> CreationParts::statPanels() const {
    return {{{"strength", txt_Panel_2_Body, txt_Panel_2_DiceLabel, txt_Panel_2_StrengthLabel,
              txt_Panel_2_Link, strengthDiceResult, strengthValue, toggleStrength, false},
             {"agility", txt_Panel_3_Body, txt_Panel_3_DiceLabel, txt_Panel_3_AgilityLabel,
              txt_Panel_3_Link, agilityDiceResult, agilityValue, toggleAgility, false},
             {"will", txt_Panel_4_Body, txt_Panel_4_DiceLabel, txt_Panel_4_WillLabel,
              txt_Panel_4_Link, willDiceResult, willValue, toggleWill, false},
             {"hp", txt_Panel_5_Body, txt_Panel_5_DiceLabel, txt_Panel_5_HPLabel, txt_Panel_5_Link,
              hpDiceResult, hpValue, toggleHP, true},
             {"psych", txt_Panel_6_Body, txt_Panel_6_DiceLabel, txt_Panel_6_PsychLabel,
              txt_Panel_6_Link, psychDiceResult, psychValue, togglePsych, true}}};
}

// The lists hold addresses of the members, so the assignment changes the members themselves and
// not a temporary copy. A part added to the struct has to be added here too, or this function will
// not redirect it.
void CreationParts::remap(const engine::CloneMap& map) {
    for (engine::RichText** t :
         {&txt_Heading, &txt_Panel_1_Figure_1_Body, &txt_Panel_1_Figure_2_Body, &txt_Panel_2_Body,
          &txt_Panel_3_Body, &txt_Panel_4_Body, &txt_Panel_5_Body, &txt_Panel_6_Body})
        *t = map.mapComponent(*t);
    for (engine::Text** t : {&txt_Panel_1_Figure_1,
                             &txt_Panel_1_Figure_2,
                             &txt_Panel_1_Link,
                             &txt_Panel_2_DiceLabel,
                             &txt_Panel_2_StrengthLabel,
                             &txt_Panel_2_Link,
                             &txt_Panel_3_DiceLabel,
                             &txt_Panel_3_AgilityLabel,
                             &txt_Panel_3_Link,
                             &txt_Panel_4_DiceLabel,
                             &txt_Panel_4_WillLabel,
                             &txt_Panel_4_Link,
                             &txt_Panel_5_DiceLabel,
                             &txt_Panel_5_HPLabel,
                             &txt_Panel_5_Link,
                             &txt_Panel_6_DiceLabel,
                             &txt_Panel_6_PsychLabel,
                             &txt_Panel_6_Link,
                             &strengthDiceResult,
                             &strengthValue,
                             &agilityDiceResult,
                             &agilityValue,
                             &willDiceResult,
                             &willValue,
                             &hpDiceResult,
                             &hpValue,
                             &psychDiceResult,
                             &psychValue})
        *t = map.mapComponent(*t);
    for (engine::Toggle** t :
         {&toggleStrength, &toggleAgility, &toggleWill, &toggleHP, &togglePsych})
        *t = map.mapComponent(*t);
    figure1 = map.mapComponent(figure1);
    figure2 = map.mapComponent(figure2);
    diceM = map.mapComponent(diceM);
    splat = map.mapComponent(splat);
    scrollView = map.map(scrollView);
    for (engine::GameObject*& screen : screens)
        screen = map.map(screen);
}

void RulesController::remapReferences(const engine::CloneMap& map) {
    remap(map);
    modalHelper = map.mapComponent(modalHelper);
}

// Tries the lookup again for as long as none has been found. It can still return null, so callers
// test the result.
shell::SoundManager* RulesController::sound() {
    if (!sh) sh = shell::SoundManager::FindByName();
    return sh;
}

void RulesController::awake() {
    engine::Platform::setKeepScreenAwake(true);
    sh = shell::SoundManager::FindByName();
}

void RulesController::start() {
    modalHelper = getComponent<reading::ModalHelper>();
    if (auto* scene = gameObject().scene()) scene->setSurfaceTapHandler([this] { OnTapScreen(); });
    _currentScene = 0;
    // Stored at once as well as when leaving: after a kill, Resume comes back here.
    PersistentStorage::setLastActiveScene(engine::currentSceneName());
    // Texts go in before the first panel is opened, since opening it adjusts their fonts and
    // announces the panel.
    AdjustLanguage();
    InitScreen(0);
}

void RulesController::onDestroy() {
    shell::ReadAloud::stop();
    PersistentStorage::setLastActiveScene(engine::currentSceneName());
}

void RulesController::onApplicationPause() {
    PersistentStorage::setLastActiveScene(engine::currentSceneName());
}

std::int32_t RulesController::ConvertDiceResultToStats(std::int32_t sum) {
    // The namespace is needed: the bare name would find this member and call itself without end.
    return dice::ConvertDiceResultToStats(sum);
}

engine::Toggle* RulesController::toggleFor(const std::string& key) const {
    for (const StatPanel& panel : statPanels())
        if (key == panel.key) return panel.toggle;
    return toggleStrength;
}

// Called after the toggle has changed, so isOn tells which half of the roll this is: on starts the
// dice, off ends them. The key is kept first because DiceResultTrigger uses it to find the
// statistic.
void RulesController::RollDice(const std::string& rollType) {
    _rollType = rollType;
    engine::Toggle* toggle = toggleFor(rollType);
    if (!toggle || !toggle->interactable) return;
    if (toggle->isOn()) {
        if (auto* s = sound()) s->PlayButtonClickSound();
        if (diceM) diceM->RollTheDice();
        return;
    }
    if (diceM) diceM->StopTheDice();
    if (auto* s = sound()) s->PlayDiceRollSound();
    DiceResultTrigger(diceM ? diceM->getDiceResult() : std::vector<std::int32_t>{});
    // Locks the statistic after its one roll; later calls end at the interactable test above.
    toggle->setInteractable(false);
}

// Works on the statistic named by the last RollDice call. Faces 4 and 3 make 7, which is shown as
// the dice result; the value beside it comes from that sum by one of two conversions. An empty
// list counts as 0.
void RulesController::DiceResultTrigger(const std::vector<std::int32_t>& diceResult) {
    std::int32_t sum = 0;
    for (const std::int32_t face : diceResult)
        sum += face;
    const std::int32_t converted = ConvertDiceResultToStats(sum);

    const std::array<std::int32_t*, kStatistics> stats = {&_strength, &_agility, &_will, &_hp,
                                                          &_psych};
    const auto panels = statPanels();
    for (std::size_t k = 0; k < panels.size(); ++k) {
        const StatPanel& panel = panels[k];
        if (_rollType != panel.key) continue;
        show(panel.diceResult, std::to_string(sum));
        // The stored number is read back from the text just written, so the two agree; a panel
        // without a value text leaves it at 0. HP and Psych take the vitality conversion, the
        // others the one computed above.
        show(panel.value,
             std::to_string(panel.vitality ? ConvertDiceResultToVitality(sum) : converted));
        *stats[k] = readBack(panel.value);
        break;
    }

    if (splat) splat->play(kSplatClip);
    // Comes after the texts are written, because the spoken lines are taken from them.
    shell::ReadAloud::announceLines(spokenCreationRoll(*this, _rollType));
}

void RulesController::showRollError() {
    if (!modalHelper) {
        engine::Log::error(
            "character creation has no dialog helper; the roll reminder cannot be shown");
        return;
    }
    modalHelper->ModalEventTrigger(gameObject(), slug("error"), slug("dice_roll_error"),
                                   shell::GameManager::NoAction);
}

void RulesController::InitScreen(std::int32_t screenIndex) {
    // The check looks at the panel being left, as _currentScene has not changed yet. With Strength
    // unrolled, a call for panel 2 and a call for panel 0 are refused alike.
    if (!ValidateChoice()) {
        showRollError();
        return;
    }
    if (screenIndex < 0 || static_cast<std::size_t>(screenIndex) >= screens.size() ||
        !screens[static_cast<std::size_t>(screenIndex)]) {
        engine::Log::error("character creation has no panel " + std::to_string(screenIndex));
        return;
    }
    _currentScene = screenIndex;
    engine::GameObject& panel = *screens[static_cast<std::size_t>(screenIndex)];
    for (engine::GameObject* screen : screens)
        if (screen) screen->setActive(screen == &panel);
    AdjustFonts();
    // The panels share one scroll view, so its content is switched to the new panel before the
    // position is reset.
    if (scrollView) {
        if (auto* view = scrollView->getComponent<engine::ScrollView>()) view->content = &panel;
        if (auto* helper = scrollView->getComponent<reading::ScrollBarHelper>())
            helper->ResetScrollBarPosition();
    }
    if (auto* group = panel.getComponent<engine::OpacityGroup>())
        startRoutine(AnimationHelper::FadeIn(kFadeFrames, *group));
    // Comes last, because the spoken text is found through _currentScene and the texts of the
    // panel it selects.
    shell::ReadAloud::announce();
}

bool RulesController::ValidateChoice() const {
    // Panel k + 1 is statistic k's; the introduction is always complete.
    if (_currentScene < 1 || static_cast<std::size_t>(_currentScene) > kStatistics) return true;
    // Panel 4 is HP, at index 3, so the subtraction skips the introduction.
    const engine::Text* value = statPanels()[static_cast<std::size_t>(_currentScene) - 1].value;
    // A value text still reading "0" counts as not rolled; a missing text does not hold the player
    // back.
    return !value || value->text != "0";
}

// The last panel is left through here and not through InitScreen, so the roll check is repeated. A
// refused check stores nothing and loads nothing.
void RulesController::StartGame() {
    if (auto* s = sound()) s->PlayButtonClickSound();
    if (!ValidateChoice()) {
        showRollError();
        return;
    }
    PersistStatsInCharSheet();
    if (scrollView)
        if (auto* helper = scrollView->getComponent<reading::ScrollBarHelper>())
            helper->ResetScrollBarPosition();
    PersistentStorage::setActiveEpisode("1");
    PersistentStorageWrapper::setCharacterCreated(true);
    shell::GameManager::LoadGamebook();
}

// HP and Psych each fill both their maximum and their current value, so the new character starts
// at full measure.
void RulesController::PersistStatsInCharSheet() const {
    PersistentStorageWrapper::setStrength(_strength);
    PersistentStorageWrapper::setAgility(_agility);
    PersistentStorageWrapper::setWill(_will);
    // Each maximum goes in before its value: the value is capped at the stored maximum, and a
    // character rolled again (creation reopened from the control bar) must not be capped by the
    // previous character's lower maximum.
    PersistentStorageWrapper::setMaxHP(_hp);
    PersistentStorageWrapper::setHP(_hp);
    PersistentStorageWrapper::setMaxPsych(_psych);
    PersistentStorageWrapper::setPsych(_psych);
}

void RulesController::AdjustLanguage() {
    const std::string language = PersistentStorage::GetLanguage().value_or("");

    show(txt_Heading, slug("rules"));
    show(txt_Panel_1_Figure_1, slug("figure_1"));
    show(txt_Panel_1_Figure_1_Body, slug("figure_1_body"));
    show(txt_Panel_1_Figure_2, slug("figure_2"));
    show(txt_Panel_1_Figure_2_Body, slug("figure_2_body"));
    show(txt_Panel_1_Link, slug("tap_to_continue"));
    if (figure1) figure1->setSprite(text::res::kFigureMainStats + language);
    if (figure2) figure2->setSprite(text::res::kFigureVitality + language);

    const auto panels = statPanels();
    for (const auto& p : panels) {
        // The statistic's key serves as the name of its text as well: for "will" the body is the
        // roll_two_dice text followed by the text of "will" in italics. Changing a key therefore
        // also changes the lookup.
        show(p.body, slug("roll_two_dice") + " <i>" + slug(p.key) + "</i>");
        show(p.diceLabel, slug("dice_result"));
        show(p.statLabel, LanguageManager::withColon(slug("your_stats") + " " + slug(p.key)));
        show(p.link, slug("continue"));
        if (!p.toggle) continue;
        if (auto* face = p.toggle->gameObject().getComponentInChildren<engine::Image>(true))
            face->setSprite(text::res::kDiceButton + language);
        // The graphic need not be an Image; the cast gives null for other kinds, or for none, and
        // the sprite is left alone.
        if (auto* rolling = dynamic_cast<engine::Image*>(p.toggle->graphic))
            rolling->setSprite(language == "Bulgarian" ? text::res::kDiceRolling
                                                       : text::res::kDiceRollingAlt);
    }

    if (txt_Heading) FontHelper::AdjustRichTextFontStyle(*txt_Heading);
    for (const auto& p : panels) {
        if (p.diceLabel) FontHelper::AdjustFontStyle(*p.diceLabel);
        if (p.statLabel) FontHelper::AdjustFontStyle(*p.statLabel);
    }
}

void RulesController::AdjustFonts() {
    // The screen's own texts, hidden panels included.
    gameObject().visit(true, [](const engine::GameObject& object) {
        if (object.tag() != kTextTag) return true;
        const std::string& name = object.name();
        // A tagged object is treated as rich text first and as plain text only when it has none.
        if (auto* rich = object.getComponent<engine::RichText>()) {
            if (name != "Body" && name != "Episode_Link_Btn")
                FontHelper::AdjustRichTextFontStyle(*rich);
        } else if (auto* text = object.getComponent<engine::Text>()) {
            // Each tagged plain text gets its size adjusted, but the style change skips the names
            // Body, Text and FigureText.
            FontHelper::AdjustFontSize(*text);
            if (name != "Body" && name != "Text" && name != "FigureText")
                FontHelper::AdjustFontStyle(*text);
        }
        return true;
    });
}

void RulesController::OnTapScreen() {
    reading::forwardSurfaceTap();
}

}  // namespace gloam::dice
