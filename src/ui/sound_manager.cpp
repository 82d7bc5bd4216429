/*
 * Plays and mutes the audio sources set with the layout. Every call goes through two helpers that
 * skip a null source, so a layout may leave one out.
 */
#include "ui/sound_manager.hpp"

#include "engine/engine.hpp"
#include "story/persistent_storage.hpp"

namespace gloam::shell {
namespace {

void play(engine::AudioSource* source) {
    if (source) source->play();
}

void mute(engine::AudioSource* source, bool on) {
    if (source) source->setMute(on);
}

}  // namespace

// The music is played even when its option is off and is then muted, so a later unmute needs no
// new start.
void SoundManager::start() {
    play(musicSource);
    MuteMusic(!character::PersistentStorage::getMusicOption());
    MuteSounds(!character::PersistentStorage::getSoundOption());
}

void SoundManager::PlayButtonClickSound() {
    play(efxSource);
}
void SoundManager::PlayPageFlipSound() {
    play(efxPageSource);
}
void SoundManager::PlayPopSound() {
    play(efxPopSource);
}
void SoundManager::PlayDiceRollSound() {
    play(diceSource);
}

void SoundManager::MuteMusic(bool isMute) {
    mute(musicSource, isMute);
}

void SoundManager::MuteSounds(bool isMute) {
    mute(efxPopSource, isMute);
    mute(efxSource, isMute);
    mute(efxPageSource, isMute);
    mute(diceSource, isMute);
}

// Null without a running engine, a so-named object or this component on it; callers must check.
SoundManager* SoundManager::FindByName() {
    engine::Engine* engine = engine::Engine::current();
    if (!engine) return nullptr;
    engine::GameObject* object = engine->find(kObjectName);
    return object ? object->getComponent<SoundManager>() : nullptr;
}

// Replaces each copied pointer by its mapping in the clone.
void SoundManager::remapReferences(const engine::CloneMap& map) {
    for (engine::AudioSource** source :
         {&efxSource, &efxPageSource, &efxPopSource, &diceSource, &musicSource})
        *source = map.mapComponent(*source);
}

}  // namespace gloam::shell
