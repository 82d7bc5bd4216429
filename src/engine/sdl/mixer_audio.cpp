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
    Mix_ReserveChannels(1);  // channel 0 is the music's
    // The effects share the other channels as one group, so an idle music channel never makes
    // them look full.
    Mix_GroupChannels(1, kChannels - 1, 1);
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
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

void MixerAudio::applyVolume(int channel, const AudioSourceState& source) const {
    float v = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    if (channel == kMusicChannel) v *= musicLevel_;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

int MixerAudio::channelOf(std::uint64_t id) const {
    const auto it = channels_.find(id);
    if (it == channels_.end()) return -1;
    const int ch = it->second;
    if (owner_[static_cast<std::size_t>(ch)] != id || Mix_Playing(ch) == 0) return -1;
    return ch;
}

int MixerAudio::channelVolume(std::uint64_t id) const {
    if (!open_) return -1;
    const int ch = channelOf(id);
    return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

void MixerAudio::play(const AudioSourceState& source) {
    if (!open_) {
        silent_.play(source);
        return;
    }
    Mix_Chunk* c = chunk(source.clip);
    if (!c) return;
    // Restart on the channel it plays on already, else the music's or any free one.
    int ch = channelOf(source.id);
    if (ch >= 0) Mix_HaltChannel(ch);
    if (ch < 0 && source.music) ch = kMusicChannel;
    // The volume is set before the start so that a muted source is never heard.
    if (ch < 0) {
        ch = Mix_GroupAvailable(1);
        if (ch < 0) ch = Mix_GroupOldest(1);
        if (ch < 0 || ch == kMusicChannel) {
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
    if (ch == kMusicChannel) music_ = source;
}

void MixerAudio::stop(std::uint64_t id) {
    if (!open_) {
        silent_.stop(id);
        return;
    }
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
    if (ch < 0) return;
    if (ch == kMusicChannel) music_ = source;
    applyVolume(ch, source);
    // A change of looping takes effect at the next start; the mixer cannot change it in flight.
}

bool MixerAudio::isPlaying(std::uint64_t id) const {
    if (!open_) return silent_.isPlaying(id);
    return channelOf(id) >= 0;
}

void MixerAudio::setMusicLevel(float level) {
    musicLevel_ = std::clamp(level, 0.0f, 1.0f);
    if (!open_) {
        silent_.setMusicLevel(musicLevel_);
        return;
    }
    if (channelOf(music_.id) == kMusicChannel) applyVolume(kMusicChannel, music_);
}

void MixerAudio::release(std::uint64_t id) {
    if (!open_) {
        silent_.release(id);
        return;
    }
    stop(id);
}

}  // namespace gloam::engine::sdl
