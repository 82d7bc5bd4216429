/*
 * Turns what the reading screen shows into lines to be read aloud. SectionSpokenText looks its
 * objects up by tag or name at every call and so keeps no pointers to sections that come and go.
 * It gathers the lines in the order header, text, dice panel, links, and drops empty ones. The
 * dice lines come from spokenDicePanel, which builds on spokenDiceRoll.
 */
#include "screens/book/spoken_texts.hpp"

#include "engine/engine.hpp"
#include "engine/widgets.hpp"
#include "screens/book/dice_controller.hpp"
#include "ui/language_manager.hpp"
#include "ui/read_aloud.hpp"

namespace gloam::reading {
namespace {

void addLine(std::vector<std::string>& lines, std::string line) {
    if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

std::string spokenLink(int number, const std::string& caption) {
    const std::string words = engine::plainText(caption);
    if (number <= 0)
        return words + ", " + localisation::LanguageManager::text("speech_unavailable");
    return std::to_string(number) + ". " + words;
}

std::vector<std::string> spokenDiceRoll(const engine::GameObject& panel) {
    std::vector<std::string> lines;
    const auto* dice = panel.getComponent<dice::DiceController>();
    // Rolled: the toggle no longer takes a roll.
    if (!dice || !dice->currentToggleBtn || dice->currentToggleBtn->interactable) return lines;
    addLine(lines, engine::labelled(dice->diceResultLabel, dice->diceResultValue));
    addLine(lines, engine::labelled(dice->finalResultLabel, dice->finalResultValue));
    return lines;
}

// Before the roll this gives at most the statistic; afterwards spokenDiceRoll adds up to two
// lines, the roll and then the result.
std::vector<std::string> spokenDicePanel(const engine::GameObject& panel) {
    std::vector<std::string> lines;
    if (const auto* dice = panel.getComponent<dice::DiceController>())
        addLine(lines, engine::labelled(dice->charStatsLabel, dice->charStatsValue));
    for (auto& line : spokenDiceRoll(panel))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> SectionSpokenText::spokenText() const {
    std::vector<std::string> lines;
    engine::Engine& engine = engine::Engine::get();
    if (engine::GameObject* header = engine.findWithTag("Episode_Number"))
        for (auto& line : engine::textsIn(*header))
            addLine(lines, std::move(line));
    if (engine::GameObject* text = engine.findWithTag("Episode_Text"))
        for (auto& line : engine::textsIn(*text))
            addLine(lines, std::move(line));
    if (engine::GameObject* panel = engine.find("DicePrefab"))
        for (auto& line : spokenDicePanel(*panel))
            addLine(lines, std::move(line));
    for (engine::GameObject* link : engine.findAllWithTag("Episode_Link")) {
        // A destroyed link can still turn up in the search, and without this check it would be
        // read out among the live ones.
        if (link->isDestroyed()) continue;
        if (const auto* label = link->getComponent<engine::SpokenLabel>())
            addLine(lines, label->text);
    }
    return lines;
}

}  // namespace gloam::reading
