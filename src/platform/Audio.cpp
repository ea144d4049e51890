#include "platform/Audio.h"

#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/detail/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool mixerActive = false;
// The playback serial each mixer channel was last started with. SDL_mixer reuses a
// channel as soon as it falls silent, so a TChannel only controls its mixer channel while
// the serials still match.
std::vector<uint64_t> mixerChannelSerials;
uint64_t lastSerial = 0;

int LengthMs(uint64_t bytes, int frequency, SDL_AudioFormat format, int channels) {
    const uint64_t frameBytes = static_cast<uint64_t>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(channels, 0);
    if (frameBytes == 0 || frequency <= 0) return 0;
    return static_cast<int>(
        std::min<uint64_t>(bytes / frameBytes * 1000 / static_cast<uint64_t>(frequency), INT_MAX));
}

bool LooksLikeWav(const std::string& bytes) {
    return bytes.size() >= 12 && bytes.size() <= INT_MAX && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

uint32_t ReadLe32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void WriteLe32(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// SDL allocates what a chunk header claims before it reads the chunk, so a few bytes of
// file claiming 4 GB of samples ask for 4 GB of memory; it then takes the samples that are
// there. Claims beyond the end of the file are cut to what it holds beforehand, which
// loads the same sound without the allocation.
void CutChunkClaimsToTheFile(std::string& bytes) {
    const auto left = [&](size_t at) { return static_cast<uint32_t>(bytes.size() - at); };
    if (ReadLe32(bytes, 4) > left(8)) WriteLe32(bytes, 4, left(8));
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t length = ReadLe32(bytes, at + 4);
        if (length > left(at + 8)) {
            length = left(at + 8);
            WriteLe32(bytes, at + 4, length);
        }
        at += 8 + static_cast<size_t>(length) + (length & 1);
    }
}

} // namespace

class TSound {
public:
    // Every sound holding a mixer sample is linked here, so that ShutdownAudio can free the
    // samples before the mixer closes, even while the game still holds the sounds.
    static inline TSound* first = nullptr;

    TSound(Mix_Chunk* chunk, int lengthMs) : chunk(chunk), lengthMs(lengthMs) {
        next = first;
        if (first) first->previous = this;
        first = this;
    }
    ~TSound() {
        FreeChunk();
        if (previous) previous->next = next;
        if (next) next->previous = previous;
        if (first == this) first = next;
    }
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    void FreeChunk() {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }

    Mix_Chunk* chunk;
    const int lengthMs;
    TSound* previous = nullptr;
    TSound* next = nullptr;
};

class TChannel {
public:
    TSoundPtr sound; // kept alive while the channel is held, so it can finish playing
    float volume = 1.0f;
    bool stopped = false;
    int32_t startMs = 0;
    int mixerChannel = -1;
    uint64_t serial = 0;

    bool OwnsMixerChannel() const {
        return mixerActive && mixerChannel >= 0 &&
               static_cast<size_t>(mixerChannel) < mixerChannelSerials.size() &&
               mixerChannelSerials[static_cast<size_t>(mixerChannel)] == serial;
    }
};

namespace {

// A free mixer channel; when all are busy the mixer gets twice as many, so a playback is
// never dropped.
int FreeMixerChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    const int count = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(std::max(count * 2, 8));
    return Mix_GroupAvailable(-1);
}

void StartOnMixer(TChannel& channel, Mix_Chunk* chunk) {
    const int mixerChannel = FreeMixerChannel();
    if (mixerChannel < 0) {
        DebugLog("No mixer channel for a sound");
        channel.stopped = true;
        return;
    }
    // A reused channel keeps the volume of its last playback; every playback starts loud.
    Mix_Volume(mixerChannel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(mixerChannel, chunk, 0) < 0) {
        DebugLog(std::string("Cannot play a sound: ") + Mix_GetError());
        channel.stopped = true;
        return;
    }
    if (mixerChannelSerials.size() <= static_cast<size_t>(mixerChannel))
        mixerChannelSerials.resize(static_cast<size_t>(mixerChannel) + 1, 0);
    channel.mixerChannel = mixerChannel;
    channel.serial = ++lastSerial;
    mixerChannelSerials[static_cast<size_t>(mixerChannel)] = channel.serial;
}

} // namespace

void UseMixerAudio(bool enabled) {
    if (!enabled) ShutdownAudio();
    mixerActive = enabled;
}

void ShutdownAudio() {
    if (!mixerActive) return;
    Mix_HaltChannel(-1);
    for (TSound* sound = TSound::first; sound; sound = sound->next) sound->FreeChunk();
    mixerChannelSerials.clear();
    mixerActive = false;
}

bool StartDummyMixer() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 512) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(2);
    UseMixerAudio(true);
    return true;
}

void StopDummyMixer() {
    ShutdownAudio();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Only RIFF WAVE files are sounds, under either implementation (the mixer alone would also
// take other formats, and then a sound would load in one backend and not in the other).
// The flags are accepted for the game's calls; no flag is used.
TSoundPtr LoadSound(const std::string& path, int) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || !LooksLikeWav(bytes)) {
        DebugLog("Not a readable WAV file: " + path);
        return nullptr;
    }
    CutChunkClaimsToTheFile(bytes);
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (mixerActive) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
        if (!chunk) {
            DebugLog("Cannot load sound " + path + ": " + Mix_GetError());
            return nullptr;
        }
        int frequency = 0;
        int channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        return std::make_shared<TSound>(chunk, LengthMs(chunk->alen, frequency, format, channels));
    }
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(source, 1, &format, &samples, &length)) {
        DebugLog("Cannot load sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(samples);
    return std::make_shared<TSound>(nullptr, LengthMs(length, format.freq, format.format, format.channels));
}

TChannelPtr PlaySound(const TSoundPtr& sound) {
    if (!sound) return nullptr;
    auto channel = std::make_shared<TChannel>();
    channel->sound = sound;
    channel->startMs = Millisecs();
    if (mixerActive && sound->chunk) StartOnMixer(*channel, sound->chunk);
    return channel;
}

void SetChannelVolume(const TChannelPtr& channel, float volume) {
    if (!channel) return;
    channel->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (channel->OwnsMixerChannel())
        Mix_Volume(channel->mixerChannel, static_cast<int>(std::lround(channel->volume * MIX_MAX_VOLUME)));
}

float ChannelVolume(const TChannelPtr& channel) {
    return channel ? channel->volume : 0.0f;
}

void StopChannel(const TChannelPtr& channel) {
    if (!channel) return;
    if (channel->OwnsMixerChannel()) Mix_HaltChannel(channel->mixerChannel);
    channel->stopped = true;
}

bool ChannelPlaying(const TChannelPtr& channel) {
    if (!channel || channel->stopped) return false;
    if (channel->serial != 0) return channel->OwnsMixerChannel() && Mix_Playing(channel->mixerChannel) != 0;
    // Silent playback: the sound runs for its length on the platform clock (which wraps).
    const auto elapsed =
        static_cast<int32_t>(static_cast<uint32_t>(Millisecs()) - static_cast<uint32_t>(channel->startMs));
    return elapsed >= 0 && elapsed < channel->sound->lengthMs;
}

int SoundLengthMs(const TSoundPtr& sound) {
    return sound ? sound->lengthMs : 0;
}
