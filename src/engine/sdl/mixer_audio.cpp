/*
 * Sends a source either to the one music stream or to one of a fixed set of effect channels, and
 * remembers by id where it went. The play calls fill the records (musicOwner_ for the stream,
 * channels_ and owner_ for effects), and later calls find the source again through channelOf.
 * Nothing here is told when a sound ends, so the records can be stale, and channelOf checks them
 * against what the mixer is really playing.
 */
#include "engine/sdl/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace gloam::engine::sdl {

MixerAudio::MixerAudio() : owner_(kChannels, 0) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no sound: the audio system cannot start: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::warning(std::string("no sound: no audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels + 1);
    // The effects share their channels as one group; the voice's channel stays outside it.
    Mix_GroupChannels(0, kChannels - 1, 1);
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Playback stops before the clips and the stream it reads from are freed, and both are freed
    // while the device is still open. Passing -1 halts the speech channel too.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [clip, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    if (const auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const auto file = Resources::locate(clip, ResourceKind::Audio)) {
        c = Mix_LoadWAV(file->string().c_str());
        if (!c) Log::error("the sound " + file->string() + " cannot be read: " + Mix_GetError());
    }
    chunks_.emplace(clip, c);  // a failure is remembered, so it is logged once
    return c;
}

bool MixerAudio::openMusic(const std::string& clip) {
    if (music_ && musicClip_ == clip) return true;
    if (unreadableMusic_.contains(clip)) return false;
    // The old stream is closed before the new file is opened, so at most one is open. If the new
    // clip fails, music_ stays null and musicClip_ empty, and no later call can match a stale
    // name.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicClip_.clear();
    if (const auto file = Resources::locate(clip, ResourceKind::Audio)) {
        // Opens the file and decodes as it plays: only a small buffer is held.
        music_ = Mix_LoadMUS(file->string().c_str());
        if (!music_)
            Log::error("the music " + file->string() + " cannot be read: " + Mix_GetError());
    }
    if (!music_) {
        unreadableMusic_.emplace(clip, true);  // logged once
        return false;
    }
    musicClip_ = clip;
    return true;
}

void MixerAudio::playMusic(const AudioSourceState& source) {
    if (!openMusic(source.clip)) return;
    Mix_HaltMusic();
    musicSource_ = source;
    applyVolume(kMusicStream, source);  // before the start, so a muted source is never heard
    // Mix_PlayMusic counts plays, so 1 means once, while Mix_PlayChannel counts repeats, where 0
    // means once; -1 loops without end in both.
    if (Mix_PlayMusic(music_, source.loop ? -1 : 1) != 0) {
        Log::warning("the music " + source.clip + " cannot be played: " + Mix_GetError());
        musicOwner_ = 0;
        return;
    }
    musicOwner_ = source.id;
}

void MixerAudio::applyVolume(int channel, const AudioSourceState& source) const {
    float v = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    if (channel == kMusicStream) v *= musicLevel_;  // lowered under the voice
    // A music volume of 0.5 under a level of 0.5 gives 0.25, which is 32 of the mixer's 128; an
    // effect at 0.5 gets 64.
    const int volume = static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
    if (channel == kMusicStream) {
        Mix_VolumeMusic(volume);
    } else {
        Mix_Volume(channel, volume);
    }
}

int MixerAudio::channelOf(std::uint64_t id) const {
    if (id != 0 && id == musicOwner_) return Mix_PlayingMusic() != 0 ? kMusicStream : -1;
    const auto it = channels_.find(id);
    if (it == channels_.end()) return -1;
    const int ch = it->second;
    // Channels are reused, so the map alone does not prove that id still sounds. If source 7 ended
    // on channel 3 and source 9 took it over, channels_ still maps 7 to 3, but owner_[3] is 9 and
    // 7 counts as not playing.
    if (owner_[static_cast<std::size_t>(ch)] != id || Mix_Playing(ch) == 0) return -1;
    return ch;
}

int MixerAudio::channelVolume(std::uint64_t id) const {
    if (!open_) return -1;
    const int ch = channelOf(id);
    if (ch == kMusicStream) return Mix_VolumeMusic(-1);
    return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

void MixerAudio::play(const AudioSourceState& source) {
    if (!open_) {
        silent_.play(source);
        return;
    }
    if (source.music) {
        playMusic(source);
        return;
    }
    Mix_Chunk* c = chunk(source.clip);
    if (!c) return;
    // Restart on the channel it plays on already, else any free one.
    int ch = channelOf(source.id);
    if (ch >= 0) Mix_HaltChannel(ch);
    // The volume is set before the start so that a muted source is never heard.
    if (ch < 0) {
        // With all effect channels busy, the one that started longest ago gives way. Choosing
        // within the group spares the voice's channel and keeps ch a valid index into owner_.
        ch = Mix_GroupAvailable(1);
        if (ch < 0) ch = Mix_GroupOldest(1);
        if (ch < 0) {
            Log::warning("no free sound channel for " + source.clip);
            return;
        }
        Mix_HaltChannel(ch);
    }
    applyVolume(ch, source);
    if (Mix_PlayChannel(ch, c, source.loop ? -1 : 0) < 0) {
        Log::warning("the sound " + source.clip + " cannot be played: " + Mix_GetError());
        return;
    }
    owner_[static_cast<std::size_t>(ch)] = source.id;
    channels_[source.id] = ch;
}

void MixerAudio::stop(std::uint64_t id) {
    if (!open_) {
        silent_.stop(id);
        return;
    }
    if (id != 0 && id == musicOwner_) {
        Mix_HaltMusic();
        musicOwner_ = 0;
        return;
    }
    // If another source has taken the channel over, channelOf gives -1, so stopping the old source
    // does not cut off the new one.
    const int ch = channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
    channels_.erase(id);
}

void MixerAudio::update(const AudioSourceState& source) {
    if (!open_) {
        silent_.update(source);
        return;
    }
    const int ch = channelOf(source.id);
    if (ch == -1) return;
    // The copy lets setMusicLevel work out the volume again from the source's own volume and mute.
    if (ch == kMusicStream) musicSource_ = source;
    applyVolume(ch, source);
    // A change of looping takes effect at the next start; the mixer cannot change it in flight.
}

bool MixerAudio::isPlaying(std::uint64_t id) const {
    if (!open_) return silent_.isPlaying(id);
    return channelOf(id) != -1;
}

void MixerAudio::setMusicLevel(float level) {
    musicLevel_ = std::clamp(level, 0.0f, 1.0f);
    if (!open_) {
        silent_.setMusicLevel(musicLevel_);
        return;
    }
    if (musicSource_.id != 0 && channelOf(musicSource_.id) == kMusicStream)
        applyVolume(kMusicStream, musicSource_);
}

void MixerAudio::release(std::uint64_t id) {
    if (!open_) {
        silent_.release(id);
        return;
    }
    stop(id);
}

}  // namespace gloam::engine::sdl
