/*
 * Drives the control bar from the moment a screen starts until a button leads to another one. The
 * start step reads the scene name and the stored open state, which the per-frame pass and the
 * slides then rely on. A tap on the screen flips the bar through one of the slides and stores the
 * result. Button presses arrive as action names and end in a scene load through GameManager, with
 * the "Book" action choosing its target from the stored progress.
 */
#include "ui/panel_controller.hpp"

#include "engine/engine.hpp"
#include "engine/json.hpp"
#include "story/info.hpp"
#include "story/persistent_storage.hpp"
#include "ui/game_manager.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::shell {
namespace {

using character::PersistentStorage;
using character::PersistentStorageWrapper;

// The mark is the opposite of usability: it shows exactly while the button can't be pressed.
// Either pointer may be null and is then skipped.
void setUsable(const ControlBarButton& button, bool usable) {
    if (button.control) button.control->setInteractable(usable);
    if (button.currentMark) button.currentMark->setActive(!usable);
}

// Without a character and with no section under way, the story begins at the language's intro
// section: section "1" with every statistic 0 would skip the intro and character creation.
void openTheStoryWithoutACharacter() {
    // A visited active section is kept, so a story under way resumes where it was. Only an
    // unvisited one is replaced, and if no language is chosen or it has no intro entry, the active
    // section stays as stored.
    const std::string active = PersistentStorage::getActiveEpisode();
    if (!PersistentStorage::IsEpisodeVisited(active)) {
        const auto language = chosenLanguage();
        const std::string* intro =
            language ? content::Info::INTRO_SECTION().find(*language) : nullptr;
        if (intro) PersistentStorage::setActiveEpisode(*intro);
    }
    GameManager::LoadGamebook();
}

// Any selected object counts, whichever it is; without a running engine the answer is false.
bool pressedOnControl() {
    engine::Engine* engine = engine::Engine::current();
    return engine && engine->selected();
}

}  // namespace

void PanelController::awake() {
    sh = SoundManager::FindByName();
}

void PanelController::start() {
    currentSceneName = engine::currentSceneName();
    anim = getComponent<engine::Animation>();
    // The animation stays off until the first slide, since both slides enable it before they play
    // their clip.
    if (anim) anim->setEnabled(false);
    isMenuShown = PersistentStorage::isMenuOpened();
    if (isMenuShown) {
        // An open bar is put in its open place directly, without a slide: laid out at y = 0, it
        // starts at y = -123.
        auto& rect = gameObject().rect();
        const engine::Vec2 at = rect.anchoredPosition();
        rect.setAnchoredPosition({at.x, at.y - kSlideDistance});
    }
}

void PanelController::update() {
    // The sheet button is withheld during character creation even if a character already exists.
    const bool sheetOffered = engine::currentSceneName() != screens::kCreation &&
                              PersistentStorageWrapper::isCharacterCreated();
    if (characterSheetGroup) {
        // Opacity alone would leave an invisible button that still takes presses, so input is
        // switched off along with it.
        characterSheetGroup->setAlpha(sheetOffered ? 1.0f : 0.0f);
        characterSheetGroup->interactable = sheetOffered;
        characterSheetGroup->blocksRaycasts = sheetOffered;
    }

    // Every button is usable but the one of the screen the bar sits on.
    const ControlBarButton* current = nullptr;
    // Character creation counts as the book's screen. On a screen that matches none of these
    // names, current stays null and all four buttons are usable.
    if (currentSceneName == screens::kBook || currentSceneName == screens::kCreation)
        current = &book;
    else if (currentSceneName == screens::kHelp)
        current = &help;
    else if (currentSceneName == screens::kSheet)
        current = &characterSheet;
    for (const ControlBarButton* button : {&characterSheet, &book, &settings, &help})
        setUsable(*button, button != current);
}

void PanelController::SlideIn() {
    if (anim) {
        anim->setEnabled(true);
        anim->speed = kSlideSpeed;
        anim->play(kSlideIn);
    }
    // The state changes even when there is no animation, so OnTapScreen still alternates and
    // stores it.
    isMenuShown = true;
}

void PanelController::SlideOut() {
    if (anim) anim->setEnabled(true);
    isMenuShown = false;
    if (anim) {
        anim->speed = kSlideSpeed;
        anim->play(kSlideOut);
    }
}

void PanelController::OnTapScreen() {
    if (isMenuShown)
        SlideOut();
    else
        SlideIn();
    // Must follow the slide, because SlideIn and SlideOut are what set isMenuShown to its new
    // value.
    PersistentStorage::setMenuOpened(isMenuShown);
}

void PanelController::PlayPageFlip() const {
    if (!pressedOnControl()) return;
    if (sh) sh->PlayPageFlipSound();
}

void PanelController::onControlBarClick(const std::string& btnAction) {
    if (!pressedOnControl()) return;
    if (sh) sh->PlayPageFlipSound();
    if (btnAction == "Menu") {
        GameManager::LoadMenu();
    } else if (btnAction == "Char") {
        GameManager::LoadCharSheet();
    } else if (btnAction == "Book") {
        // A player who opened help in the middle of character creation goes back to it.
        if (PersistentStorageWrapper::isCharacterCreated())
            GameManager::LoadGamebook();
        else if (PersistentStorage::getLastActiveScene() == screens::kCreation)
            GameManager::LoadCharacterCreation();
        else
            openTheStoryWithoutACharacter();
    } else if (btnAction == "Help") {
        GameManager::LoadHelp();
    }
}

PanelController* PanelController::Find() {
    engine::Engine* engine = engine::Engine::current();
    engine::GameObject* bar = engine ? engine->find(kObjectName) : nullptr;
    return bar ? bar->getComponent<PanelController>() : nullptr;
}

void ControlBarButton::remap(const engine::CloneMap& map) {
    object = map.map(object);
    control = map.mapComponent(control);
    currentMark = map.map(currentMark);
}

void ControlBarParts::remap(const engine::CloneMap& map) {
    // A copied bar would otherwise go on switching the buttons of the bar it was copied from.
    for (ControlBarButton* button : {&characterSheet, &book, &settings, &help})
        button->remap(map);
    characterSheetGroup = map.mapComponent(characterSheetGroup);
}

void PanelController::describe(engine::Json& out) const {
    out["open"] = isMenuShown;
    out["screen"] = currentSceneName;
}

}  // namespace gloam::shell
