/*
 * Gathers the lines of character creation for reading aloud, taken from the text objects on screen
 * rather than from stored numbers. One path gives the heading and the texts of the panel
 * RulesController reports as current; the other gives the two lines for a statistic just rolled,
 * so it has to run after the controller has filled in those texts.
 */
#include "screens/creation/creation_spoken_text.hpp"

#include "screens/creation/rules_controller.hpp"

namespace gloam::dice {

std::vector<std::string> CreationSpokenText::spokenText() const {
    std::vector<std::string> lines;
    const auto* rules = getComponent<RulesController>();
    // Without a RulesController there is nothing to read.
    if (!rules) return lines;
    if (rules->txt_Heading)
        if (std::string heading = engine::plainText(rules->txt_Heading->text); !heading.empty())
            lines.push_back(std::move(heading));
    // A negative index would turn into a huge unsigned value and fail the bounds test below.
    const auto index = static_cast<std::size_t>(rules->currentScene());
    if (index < rules->screens.size() && rules->screens[index])
        for (auto& line : engine::textsIn(*rules->screens[index]))
            lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> spokenCreationRoll(const RulesController& rules, const std::string& key) {
    const struct {
        const char* key;
        const engine::Text* diceLabel;
        const engine::Text* dice;
        const engine::Text* valueLabel;
        const engine::Text* value;
    } rolls[] = {
        {"strength", rules.txt_Panel_2_DiceLabel, rules.strengthDiceResult,
         rules.txt_Panel_2_StrengthLabel, rules.strengthValue},
        {"agility", rules.txt_Panel_3_DiceLabel, rules.agilityDiceResult,
         rules.txt_Panel_3_AgilityLabel, rules.agilityValue},
        {"will", rules.txt_Panel_4_DiceLabel, rules.willDiceResult, rules.txt_Panel_4_WillLabel,
         rules.willValue},
        {"hp", rules.txt_Panel_5_DiceLabel, rules.hpDiceResult, rules.txt_Panel_5_HPLabel,
         rules.hpValue},
        {"psych", rules.txt_Panel_6_DiceLabel, rules.psychDiceResult, rules.txt_Panel_6_PsychLabel,
         rules.psychValue},
    };
    for (const auto& roll : rolls)
        if (key == roll.key)
            return {engine::labelled(roll.diceLabel, roll.dice),
                    engine::labelled(roll.valueLabel, roll.value)};
    // A key that matches no row yields no lines.
    return {};
}

}  // namespace gloam::dice
