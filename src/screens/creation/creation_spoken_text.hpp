// What character creation says when read aloud: the heading and the texts of the panel on
// show (its rolled value among them), and after a roll the statistic's dice and value.
#pragma once

#include <string>
#include <vector>

#include "engine/spoken_text.hpp"

namespace gloam::dice {

class RulesController;

class CreationSpokenText : public engine::CloneableComponent<CreationSpokenText>,
                           public engine::SpokenTextProvider {
  public:
    std::vector<std::string> spokenText() const override;
    std::string_view typeName() const override { return "CreationSpokenText"; }
};

// The dice and the value just rolled for the statistic of that key ("strength"...).
std::vector<std::string> spokenCreationRoll(const RulesController& rules, const std::string& key);

}  // namespace gloam::dice
