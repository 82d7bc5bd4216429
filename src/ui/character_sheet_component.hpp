// The rules' character sheet on a screen's object: the story, the character's screens and the
// gamebook holder carry one, and its start loads the statistics mirror.
#pragma once

#include "engine/game_object.hpp"
#include "story/character_sheet.hpp"

namespace gloam::ui {

class CharacterSheetComponent : public engine::CloneableComponent<CharacterSheetComponent> {
  public:
    character::CharacterSheet sheet;

    void start() override { sheet.start(); }
    // The name the rules give the sheet, in dumps too.
    std::string_view typeName() const override { return "CharacterSheet"; }
};

}  // namespace gloam::ui
