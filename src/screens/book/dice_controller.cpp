/*
 * Runs the dice check of a section, from filling the panel's labels to storing the roll. The
 * reading screen calls InitDiceRollType on a fresh panel, start() then connects the toggle, and
 * each change of the toggle reaches RollDice: switching it on sets the dice rolling, switching it
 * off stops them and takes the result. The faces are stored for the active section, after which
 * the section is shown again and the final value is worked out from the character sheet. A section
 * that was rolled before gets its remembered values and a locked toggle.
 */
#include "screens/book/dice_controller.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "screens/book/game_book_controller.hpp"
#include "screens/book/spoken_texts.hpp"
#include "story/character_sheet.hpp"
#include "story/persistent_storage.hpp"
#include "text/resource_table.hpp"
#include "ui/font_helper.hpp"
#include "ui/gamebook_repository_object.hpp"
#include "ui/language_manager.hpp"
#include "ui/read_aloud.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::dice {
namespace {

using character::CharacterSheet;
using character::PersistentStorage;
using localisation::LanguageManager;

void show(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

std::string activeSection() {
    return PersistentStorage::getActiveEpisode();
}

// The run's sheet; null on a screen without the gamebook holder.
CharacterSheet* sheet() {
    return content::GamebookRepositoryObject::playSheet();
}

// Taking a pointer to member lets one helper read whichever statistic is tested; without a sheet
// the value is 0.
std::int32_t mirrorOf(std::int32_t CharacterSheet::*stat) {
    const CharacterSheet* run = sheet();
    return run ? run->*stat : 0;
}

// The splat's picture and its first text become opaque white: the roll is shown.
void revealSplat() {
    engine::GameObject* splat = engine::Engine::get().find(DiceController::kSplat);
    if (!splat) return;
    if (auto* image = splat->getComponent<engine::Image>()) image->color = engine::Color::white();
    if (auto* text = splat->getComponentInChildren<engine::Text>(true))
        text->color = engine::Color::white();
}

}  // namespace

// Fills the tiles from the type, the parameters and whatever roll the section already has. The
// first parameter names the statistic; a name other than the three below leaves the label empty
// and the value at 0.
void DiceController::InitDiceRollType(const std::string& type,
                                      const std::vector<std::string>& params) {
    diceRollType = type;
    parameters = params;
    sectionId = activeSection();
    const std::string stat = parameters.empty() ? std::string() : parameters[0];
    std::string label;
    std::int32_t value = 0;
    if (stat == "Agility") {
        label = LanguageManager::withColon(LanguageManager::text("your_stats") + " " +
                                           LanguageManager::text("agility"));
        value = mirrorOf(&CharacterSheet::agility);
    } else if (stat == "Strength") {
        label = LanguageManager::withColon(LanguageManager::text("your_stats") + " " +
                                           LanguageManager::text("strength"));
        value = mirrorOf(&CharacterSheet::strength);
    } else if (stat == "Will") {
        label = LanguageManager::withColon(LanguageManager::text("your_stats") + " " +
                                           LanguageManager::text("will"));
        value = mirrorOf(&CharacterSheet::will);
    }
    show(charStatsLabel, label);
    if (charStatsLabel) localisation::FontHelper::AdjustFontStyle(*charStatsLabel);
    show(charStatsValue, std::to_string(value));
    const std::string section = activeSection();
    // A failed query falls back to 0, the same number that stands for a section without a roll.
    show(diceResultValue, std::to_string(character::queryOr(
                              0, "the remembered roll of section '" + section + "'",
                              [&] { return sheet() ? sheet()->GetSavedDiceSum(section) : 0; })));
    const std::string final = finalValue();
    if (!final.empty()) show(finalResultValue, final);
    // The text just shown decides whether there is a roll to present. A sum of "0" forces the
    // final value to "0" and leaves the splat as it is, while a remembered "7" keeps the value
    // from finalValue() and reveals the splat.
    if (diceResultValue && diceResultValue->text == "0") {
        show(finalResultValue, "0");
        return;
    }
    revealSplat();
}

// Asks the sheet for the outcome according to the roll type. A failed query or a missing sheet
// gives "0"; a type other than these two gives an empty text, which callers take as a sign to
// leave the tile alone.
std::string DiceController::finalValue() const {
    const std::string stat = parameters.empty() ? std::string() : parameters[0];
    const std::string what = "section '" + activeSection() + "': " + diceRollType;
    if (diceRollType == "RollAbility")
        return character::queryOr(std::string("0"), what, [&] {
            return std::to_string(sheet() ? sheet()->RollAbility(stat) : 0);
        });
    if (diceRollType == "SaveThrow") {
        // The modifier is the optional second parameter, passed on as text; without it the throw
        // is made with "0".
        const std::string modifier = parameters.size() > 1 ? parameters[1] : std::string("0");
        return character::queryOr(std::string("0"), what, [&] {
            return std::to_string(sheet() ? sheet()->SaveThrow(stat, modifier) : 0);
        });
    }
    return {};
}

void DiceController::start() {
    diceM = getComponent<DiceRollHelper>();
    if (currentToggleBtn) {
        const std::string section = activeSection();
        // A section that already has a roll starts with the toggle locked, so it cannot be rolled
        // a second time.
        currentToggleBtn->setInteractable(
            !character::queryOr(false, "the remembered roll of section '" + section + "'",
                                [&] { return sheet() && sheet()->IsRolled(section); }));
        // The flag keeps a repeated start from adding a second listener, which would run RollDice
        // twice for one change.
        if (!bound_) {
            currentToggleBtn->onValueChanged.addListener([this](bool) { RollDice(); });
            bound_ = true;
        }
    }
    AdjustLanguage();
}

void DiceController::AdjustLanguage() {
    show(diceResultLabel, LanguageManager::text("dice_result"));
    show(finalResultLabel, LanguageManager::text("end_result"));
    if (diceResultLabel) localisation::FontHelper::AdjustFontStyle(*diceResultLabel);
    if (finalResultLabel) localisation::FontHelper::AdjustFontStyle(*finalResultLabel);
    if (!currentToggleBtn) return;
    const std::string language = PersistentStorage::GetLanguage().value_or("");
    // The button's face has one picture per language, found by appending the language name to the
    // common prefix. The rolling picture below has only two variants.
    if (auto* face = currentToggleBtn->gameObject().getComponentInChildren<engine::Image>(true))
        face->setSprite(text::res::kDiceButton + language);
    if (auto* graphic = dynamic_cast<engine::Image*>(currentToggleBtn->graphic))
        graphic->setSprite(language == "Bulgarian" ? text::res::kDiceRolling
                                                   : text::res::kDiceRollingAlt);
}

void DiceController::RollDice() {
    if (!currentToggleBtn) return;
    shell::SoundManager* sound = shell::SoundManager::FindByName();
    // First half of a roll: the toggle went on, the dice start turning and nothing is stored yet.
    // The rest of the method runs when it goes off again.
    if (currentToggleBtn->isOn()) {
        if (sound) sound->PlayButtonClickSound();
        if (diceM) diceM->RollTheDice();
        return;
    }
    // A locked toggle means the roll is already made, so a further change to off must not store
    // another result.
    if (!currentToggleBtn->interactable) return;
    if (diceM) diceM->StopTheDice();
    if (sound) sound->PlayDiceRollSound();
    // The dice must have stopped before their faces are read. Storing them here, ahead of
    // InitEpisode, matters too: the section is entered again below, and a panel whose section does
    // not count as rolled is removed there.
    DiceResultTrigger(diceM ? diceM->getDiceResult() : std::vector<std::int32_t>{});
    currentToggleBtn->setInteractable(false);
    if (gamebookController)
        gamebookController->InitEpisode(gamebookController->getCurrentSectionId());
    if (engine::GameObject* splat = engine::Engine::get().find(kSplat))
        if (auto* animation = splat->getComponent<engine::Animation>()) animation->play(kSplatClip);
    // The final value comes last because it is worked out from the stored roll, not from the faces
    // at hand.
    CalculateFinalResultValue();
    shell::ReadAloud::announceLines(reading::spokenDiceRoll(gameObject()));
}

// Shows the sum, so faces 2 and 5 give "7", and stores the single faces for the active section. A
// running session takes the roll itself; only without one is it written straight to storage. An
// empty list shows "0".
void DiceController::DiceResultTrigger(const std::vector<std::int32_t>& diceResult) {
    std::int32_t sum = 0;
    for (const std::int32_t face : diceResult)
        sum += face;
    show(diceResultValue, std::to_string(sum));
    if (story::Session* session = content::GamebookRepositoryObject::playSession())
        session->roll(activeSection(), diceResult);
    else
        character::PersistentStorageWrapper::SetDiceResult(activeSection(), diceResult);
}

void DiceController::CalculateFinalResultValue() {
    const std::string final = finalValue();
    if (!final.empty()) show(finalResultValue, final);
}

// Points a copy of the panel at its own texts and toggle instead of the template's. The reading
// screen is not mapped, since it is no part of the panel and sets itself on each copy after making
// it.
void DiceController::remapReferences(const engine::CloneMap& map) {
    for (engine::Text** t : {&diceResultValue, &diceResultLabel, &charStatsValue, &charStatsLabel,
                             &finalResultValue, &finalResultLabel})
        *t = map.mapComponent(*t);
    currentToggleBtn = map.mapComponent(currentToggleBtn);
    diceM = map.mapComponent(diceM);
}

}  // namespace gloam::dice
