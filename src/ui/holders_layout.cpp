/*
 * Builds the objects that hold the long-lived components of a scene. The shell part makes the
 * language, sound, read-aloud and back-key objects, and the full set adds the gamebook object
 * after them. Sources and the dialog template are children of the object that uses them, so they
 * stay with it.
 */
#include "ui/holders_layout.hpp"

#include "text/resource_table.hpp"
#include "ui/android_back_button_handler.hpp"
#include "ui/character_sheet_component.hpp"
#include "ui/gamebook_repository_object.hpp"
#include "ui/language_manager.hpp"
#include "ui/modal_helper.hpp"
#include "ui/read_aloud.hpp"
#include "ui/sound_manager.hpp"

namespace gloam::shell {
namespace {

// Each sound gets a child object with a source of its own, so its volume and looping are set apart
// from the others.
engine::AudioSource& addSource(engine::GameObject& parent, const char* name, const char* clip,
                               float volume) {
    auto& source = parent.addChild(name).addComponent<engine::AudioSource>();
    source.clip = clip;
    source.setVolume(volume);
    return source;
}

}  // namespace

void addLongLivedHolders(engine::Scene& scene) {
    // The shell comes first, so the language holder is created ahead of the gamebook holder.
    addShellHolders(scene);
    auto& bookObject = scene.create("GamebookRepositoryObject");
    bookObject.addComponent<ui::CharacterSheetComponent>();
    bookObject.addComponent<content::GamebookRepositoryObject>();
}

void addShellHolders(engine::Scene& scene) {
    auto& languageObject = scene.create("LanguageManager");
    languageObject.addComponent<localisation::LanguageManager>();

    auto& soundObject = scene.create(SoundManager::kObjectName);
    auto& sound = soundObject.addComponent<SoundManager>();
    sound.efxSource = &addSource(soundObject, "Click", text::res::kClick, 0.9f);
    sound.efxPageSource = &addSource(soundObject, "PageFlip", text::res::kPageFlip, 0.9f);
    sound.efxPopSource = &addSource(soundObject, "Pop", text::res::kDialogPop, 0.9f);
    sound.diceSource = &addSource(soundObject, "Dice", text::res::kDiceRoll, 1.0f);
    auto& music = addSource(soundObject, "Music", text::res::kMusic, 0.6f);
    // Music is the one source marked as music and looped; at 0.6 it is set lower than the effects
    // at 0.9 and 1.0.
    music.music = true;
    music.setLoop(true);
    sound.musicSource = &music;

    scene.create(ReadAloud::kObjectName).addComponent<ReadAloud>();

    // The quit dialog of the menu is copied from the template that travels with the handler.
    auto& backObject = scene.create(AndroidBackButtonHandler::kObjectName);
    backObject.addComponent<AndroidBackButtonHandler>();
    // The template is built inactive under this object, so it is not shown until a copy is
    // switched on.
    backObject.addComponent<reading::ModalHelper>().modalTemplate =
        &reading::addDialogTemplate(backObject);
}

}  // namespace gloam::shell
