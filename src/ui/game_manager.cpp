/*
 * Carries out the navigation commands by loading scenes by name. Starting or wiping a game resets
 * the stored state before the scene is loaded. chosenLanguage checks the stored language against
 * the table of language files, and NewGame uses its answer to find the intro section.
 */
#include "ui/game_manager.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;

void load(const std::string& name) {
    if (!engine::Engine::current()) {
        engine::Log::error("cannot open the screen '" + name + "': no engine is running");
        return;
    }
    engine::loadScene(name);
}

}  // namespace

std::optional<std::string> chosenLanguage() {
    auto language = PersistentStorage::GetLanguage();
    // No stored language is passed on as empty without a log line; a known one is returned
    // unchanged.
    if (!language || content::Info::XML_LANGUAGE_FILE_NAME().find(*language)) return language;
    // Holds the last name logged, so repeated calls with the same unknown language log it once.
    static std::string reported;
    if (reported != *language) {
        engine::Log::error("the stored language '" + *language +
                           "' is not one of the game's; the language window opens");
        reported = *language;
    }
    return std::nullopt;
}

void GameManager::LoadMenu() {
    load(screens::kMenu);
}
void GameManager::LoadGamebook() {
    load(screens::kBook);
}
void GameManager::LoadCharacterCreation() {
    load(screens::kCreation);
}
void GameManager::LoadCharSheet() {
    load(screens::kSheet);
}
void GameManager::LoadHelp() {
    load(screens::kHelp);
}
void GameManager::LoadGallery() {
    load(screens::kGallery);
}
void GameManager::LoadSettings() {
    load(screens::kSettings);
}

void GameManager::NewGame() {
    PersistentStorage::ResetGameState();
    const auto language = chosenLanguage();
    const std::string* intro = language ? content::Info::INTRO_SECTION().find(*language) : nullptr;
    if (intro) {
        // Set after the reset, so that the reset cannot undo it.
        PersistentStorage::setActiveEpisode(*intro);
    } else {
        // Also reached when the language is known but has no intro section; the story screen is
        // loaded all the same.
        engine::Log::error("a new game needs a stored language; the story opens where it stands");
    }
    load(screens::kBook);
}

void GameManager::ResetGamebook() {
    PersistentStorage::ResetGameState();
    engine::Log::info("storage cleared successfully!");
    load(screens::kMenu);
}

void GameManager::Resume() {
    load(PersistentStorage::getLastActiveScene());
}

}  // namespace gloam::shell
