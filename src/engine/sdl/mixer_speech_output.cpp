/*
 * Converts mono 16-bit samples to the format of the open mixer device and plays them on the speech
 * channel, replacing what that channel played before. play() converts into a local buffer and
 * takes the mutex only to swap the result in, while playing() and halt() take the same mutex
 * around the shared chunk. The chunk points into buffer_, so the two are replaced and released
 * together.
 */
#include "engine/sdl/mixer_speech_output.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/log.hpp"
#include "engine/sdl/mixer_audio.hpp"

namespace gloam::engine::sdl {

namespace {
constexpr int kChannel = MixerAudio::kSpeechChannel;
}

MixerSpeechOutput::~MixerSpeechOutput() {
    std::lock_guard lock(mutex_);
    release();
}

// The caller holds mutex_ already; it is not recursive, so locking here would deadlock.
void MixerSpeechOutput::release() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // A closed device reports 0 and has no channel to halt. Otherwise the channel stops first,
    // because the mixer reads buffer_ while it plays.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) Mix_HaltChannel(kChannel);
    if (chunk_) Mix_FreeChunk(chunk_);  // made over buffer_, which it does not own
    chunk_ = nullptr;
    buffer_.clear();
}

bool MixerSpeechOutput::play(std::vector<std::int16_t> samples, int rate) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // An argument of -1 only asks for the channel count. Speech is channel 16, so at least 17 must
    // be allocated.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 ||
        Mix_AllocateChannels(-1) <= kChannel) {
        std::lock_guard lock(mutex_);
        if (!warned_)
            Log::warning("reading aloud: the sound output is not open; the voice is silent");
        warned_ = true;
        return false;
    }
    // Converted to the device's format before the lock, so asking whether it plays never
    // waits for a conversion.
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels),
                          frequency) < 0) {
        Log::warning(std::string("reading aloud: the voice cannot be converted: ") +
                     SDL_GetError());
        return false;
    }
    const int bytes = static_cast<int>(samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for the largest intermediate result,
    // len_mult times the input.
    std::vector<Uint8> converted(
        static_cast<std::size_t>(bytes) * static_cast<std::size_t>(convert.len_mult), 0);
    std::memcpy(converted.data(), samples.data(), static_cast<std::size_t>(bytes));
    convert.len = bytes;
    convert.buf = converted.data();
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        Log::warning(std::string("reading aloud: the voice cannot be converted: ") +
                     SDL_GetError());
        return false;
    }
    converted.resize(static_cast<std::size_t>(convert.needed ? convert.len_cvt : bytes));

    std::lock_guard lock(mutex_);
    release();
    // The chunk is made after the move, so it points at the storage buffer_ now owns.
    buffer_ = std::move(converted);
    chunk_ = Mix_QuickLoad_RAW(buffer_.data(), static_cast<Uint32>(buffer_.size()));
    if (!chunk_ || Mix_PlayChannel(kChannel, chunk_, 0) < 0) {
        Log::warning(std::string("reading aloud: the voice cannot be played: ") + Mix_GetError());
        return false;
    }
    return true;
}

bool MixerSpeechOutput::playing() const {
    std::lock_guard lock(mutex_);
    return chunk_ && Mix_Playing(kChannel) != 0;
}

void MixerSpeechOutput::halt() {
    std::lock_guard lock(mutex_);
    release();
}

}  // namespace gloam::engine::sdl
