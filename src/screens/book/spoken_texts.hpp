// What the reading screen says when read aloud, each in one place.
#pragma once

#include <string>
#include <vector>

#include "engine/spoken_text.hpp"

namespace gloam::reading {

class GameBookController;

// The section on show: its header, its text without markup, the dice panel (the statistic
// tested, then the roll and the result once rolled), then each link by the number its key
// takes and its caption; a greyed link is said to be unavailable.
class SectionSpokenText : public engine::CloneableComponent<SectionSpokenText>,
                          public engine::SpokenTextProvider {
  public:
    std::vector<std::string> spokenText() const override;
    std::string_view typeName() const override { return "SectionSpokenText"; }
};

// What a link says: "3. Open the door" for the third enabled link (its number key), the
// caption and "unavailable" for a greyed one (number 0).
std::string spokenLink(int number, const std::string& caption);

// The dice panel of the section, as said: the statistic, then once rolled the roll and the
// result.
std::vector<std::string> spokenDicePanel(const engine::GameObject& panel);
// Only the roll and the result, once rolled.
std::vector<std::string> spokenDiceRoll(const engine::GameObject& panel);

}  // namespace gloam::reading
