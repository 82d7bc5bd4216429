#include "ui/android_back_button_handler.hpp"

#include "story/persistent_storage.hpp"

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "ui/game_manager.hpp"
#include "ui/language_manager.hpp"
#include "ui/modal_helper.hpp"
#include "ui/rate_prompt.hpp"

namespace gloam::shell {
namespace {

void quitTheGame() {
    engine::Platform::quit();
}

}  // namespace

void AndroidBackButtonHandler::start() {
    modalHelper = getComponent<reading::ModalHelper>();
}

void AndroidBackButtonHandler::update() {
    if (!engine::Input::backKeyDown()) return;
    engine::Log::info("Back Pressed");
    // An open dialog takes the key first, as its cancel.
    if (reading::ModalHelper::CancelOpenDialog()) return;
    HandleBack(engine::currentSceneName());
}

void AndroidBackButtonHandler::HandleBack(const std::string& screen) {
    using localisation::LanguageManager;
    if (screen == screens::kMenu) {
        // Before a language is chosen the menu shows only the language window, and a quit
        // dialog would have no words to offer.
        if (!chosenLanguage()) return;
        engine::GameObject* canvas = engine::Engine::get().find("Canvas");
        if (!canvas) {
            engine::Log::error("the menu has no object named 'Canvas' for the quit dialog");
            return;
        }
        if (!modalHelper) {
            engine::Log::error("the back-key handler has no dialog helper");
            return;
        }
        // Quitting keeps the game: the plain look, not the blood of a destroying action.
        modalHelper->ModalConfirmWindow(*canvas, LanguageManager::text("quit"),
                                        LanguageManager::text("quit_content"), quitTheGame,
                                        {LanguageManager::text("dialog_quit"), false});
    } else if (screen == screens::kBook || screen == screens::kHelp ||
               screen == screens::kCreation) {
        GameManager::LoadMenu();
    } else if (screen == screens::kSettings) {
        engine::GameObject* shown = engine::Engine::get().find(reading::RatePrompt::kObjectName);
        auto* prompt = shown ? shown->getComponent<reading::RatePrompt>() : nullptr;
        if (prompt && prompt->IsVisible())
            prompt->Hide();
        else
            GameManager::LoadMenu();
    } else if (screen == screens::kSheet) {
        GameManager::LoadGamebook();
    }
    // The gallery handles the key itself; the start-up screens ignore it.
}

}  // namespace gloam::shell
