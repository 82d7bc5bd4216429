// The long-lived sound holder: the music for the whole run and the four effects, muted by the
// stored options.
#pragma once

#include "engine/long_lived.hpp"
#include "engine/widgets.hpp"

namespace gloam::shell {

class SoundManager : public engine::LongLivedHolder<SoundManager> {
  public:
    SoundManager() = default;
    SoundManager(const SoundManager& other)
        : LongLivedHolder(other),
          efxSource(other.efxSource),
          efxPageSource(other.efxPageSource),
          efxPopSource(other.efxPopSource),
          diceSource(other.diceSource),
          musicSource(other.musicSource) {}

    static constexpr const char* kObjectName = "SoundManager";

    // Set with the layout.
    engine::AudioSource* efxSource = nullptr;      // button click
    engine::AudioSource* efxPageSource = nullptr;  // page flip
    engine::AudioSource* efxPopSource = nullptr;   // a dialog opens
    engine::AudioSource* diceSource = nullptr;     // dice roll
    engine::AudioSource* musicSource = nullptr;    // the music

    // The music starts once and is only muted and unmuted afterwards.
    void start() override;

    void PlayButtonClickSound();
    void PlayPageFlipSound();
    void PlayPopSound();
    void PlayDiceRollSound();
    void MuteMusic(bool isMute);
    void MuteSounds(bool isMute);

    // The holder on the object named "SoundManager", or null.
    static SoundManager* FindByName();

    void remapReferences(const engine::CloneMap& map) override;
    std::string_view typeName() const override { return "SoundManager"; }
};

}  // namespace gloam::shell
