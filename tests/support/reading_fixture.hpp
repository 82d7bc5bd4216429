// The reading screen over a small story of its own, with a character and a real store.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine_fixture.hpp"
#include "screens/book/game_book_controller.hpp"
#include "story/character_sheet.hpp"
#include "story/persistent_storage.hpp"

namespace gloam::test {

class ReadingTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a character as character creation would.
    static void createCharacter(int strength, int agility, int will, int hp, int psych);
    // Opens the screen at the section (the story screen reads the active section).
    void openAt(const std::string& section, const std::string& screen = "GameBook");
    std::vector<engine::GameObject*> links();
    // Scrolls link k (from 1) into view, taps it like a finger and lets the move happen.
    void tapLink(std::size_t k);
    void tapObject(engine::GameObject& object);
    reading::GameBookController* controller();
    std::string section();
    std::string linkCaption(std::size_t k);
    // The run of the game's session (the gamebook holder's); fails the test without one.
    character::CharacterSheet& run();

    TempFolder assets;
    engine::SilentAudio* audio = nullptr;
};

}  // namespace gloam::test
