// The rules' character sheet on a screen's object: the story, the character's screens and the
// gamebook holder carry one, and its start loads the statistics mirror of the session's sheet.
#pragma once

#include "engine/game_object.hpp"

namespace gloam::ui {

class CharacterSheetComponent : public engine::CloneableComponent<CharacterSheetComponent> {
  public:
    void start() override;
    // The name the rules give the sheet, in dumps too.
    std::string_view typeName() const override { return "CharacterSheet"; }
};

}  // namespace gloam::ui
