#include "platform/Audio.h"

#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/detail/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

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
    ForgetMusic();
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

// --- music --------------------------------------------------------------------------------

namespace {

// Vorbisfile reads the file from memory.
struct TMemoryFile {
    const std::string* bytes;
    size_t at = 0;
};

size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
    auto& file = *static_cast<TMemoryFile*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (file.bytes->size() - file.at) / size);
    std::memcpy(into, file.bytes->data() + file.at, items * size);
    file.at += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& file = *static_cast<TMemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file.bytes->size());
    const ogg_int64_t base = whence == SEEK_CUR   ? static_cast<ogg_int64_t>(file.at)
                             : whence == SEEK_END ? size
                                                  : 0;
    if (offset < -base || offset > size - base) return -1;
    file.at = static_cast<size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<TMemoryFile*>(source)->at);
}

// A comment's value as a sample count: digits only, else -1.
int64_t CommentSamples(const std::string& value) {
    if (value.empty() || value.size() > 18) return -1;
    int64_t n = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A music file opened for reading from its bytes, which must outlive it.
class TVorbisFile {
public:
    explicit TVorbisFile(const std::string& bytes) : file{&bytes} {
        const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        open = ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) == 0;
    }
    ~TVorbisFile() {
        if (open) ov_clear(&vorbis);
    }
    TVorbisFile(const TVorbisFile&) = delete;
    TVorbisFile& operator=(const TVorbisFile&) = delete;

    TMemoryFile file; // vorbisfile keeps its address
    OggVorbis_File vorbis{};
    bool open = false;
};

} // namespace

bool ReadMusicFrames(const std::string& bytes, int64_t from, int count, std::vector<float>& frames) {
    frames.clear();
    TVorbisFile music(bytes);
    if (!music.open || count < 0 || ov_pcm_seek(&music.vorbis, from) != 0) return false;
    const vorbis_info* format = ov_info(&music.vorbis, -1);
    if (!format || format->channels < 1) return false;
    const int channels = format->channels;
    while (frames.size() < static_cast<size_t>(count) * static_cast<size_t>(channels)) {
        float** pcm = nullptr;
        int section = 0;
        const int wanted = count - static_cast<int>(frames.size() / static_cast<size_t>(channels));
        const long got = ov_read_float(&music.vorbis, &pcm, wanted, &section);
        if (got <= 0) return false;
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels; ++c) frames.push_back(pcm[c][i]);
    }
    return true;
}

bool ReadMusicInfo(const std::string& bytes, TMusicInfo& info, std::string& reason) {
    info = {};
    TVorbisFile music(bytes);
    if (!music.open) {
        reason = "not an Ogg Vorbis file";
        return false;
    }
    OggVorbis_File& vorbis = music.vorbis;
    const vorbis_info* format = ov_info(&vorbis, -1);
    info.rate = format ? static_cast<int>(format->rate) : 0;
    info.channels = format ? format->channels : 0;
    info.samples = ov_pcm_total(&vorbis, -1);
    if (const vorbis_comment* comments = ov_comment(&vorbis, -1))
        for (int i = 0; i < comments->comments; ++i) {
            const std::string comment(comments->user_comments[i],
                                      static_cast<size_t>(std::max(comments->comment_lengths[i], 0)));
            const size_t eq = comment.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = Upper(comment.substr(0, eq));
            if (key == "LOOPSTART") info.loopStart = CommentSamples(comment.substr(eq + 1));
            if (key == "LOOPLENGTH") info.loopLength = CommentSamples(comment.substr(eq + 1));
        }
    // The first samples must decode: a stream whose headers are fine but whose audio is
    // not would play as silence or noise.
    char pcm[4096];
    int section = 0;
    const long decoded = ov_read(&vorbis, pcm, sizeof pcm, 0, 2, 1, &section);
    if (info.rate <= 0 || info.channels < 1 || info.channels > 2 || info.samples <= 0) {
        reason = "not a mono or stereo stream with samples";
        return false;
    }
    if (decoded <= 0) {
        reason = "its audio does not decode";
        return false;
    }
    return true;
}

namespace {

constexpr float MUSIC_FADE_MS = 400.0f;

struct TMixMusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

// A track in memory: the mixer streams it from the bytes, so they live as long as it.
struct TMusicTrack {
    std::string path;
    std::string bytes;
    std::unique_ptr<Mix_Music, TMixMusicDeleter> music; // null without a mixer
};

struct TMusicState {
    std::shared_ptr<TMusicTrack> asked;   // what should play
    std::shared_ptr<TMusicTrack> playing; // what the music channel holds (maybe fading)
    float volume = 1.0f;
    float fade = 0.0f; // 0..1, the playing track's share of the volume
    bool paused = false;
    // The silence asked for comes from a file that failed, whose line said so already.
    bool silenceLogged = false;
    int32_t lastUpdateMs = 0;
} music;

const std::string noTrack;

void SendMusicVolume() {
    if (mixerActive)
        Mix_VolumeMusic(static_cast<int>(std::lround(music.volume * music.fade * MIX_MAX_VOLUME)));
}

std::shared_ptr<TMusicTrack> LoadMusicTrack(const std::string& path) {
    auto track = std::make_shared<TMusicTrack>();
    track->path = path;
    TMusicInfo info;
    std::string reason;
    if (!ReadWholeFile(path, track->bytes))
        reason = "the file cannot be read";
    else if (track->bytes.size() > INT_MAX)
        reason = "the file is too large";
    else if (ReadMusicInfo(track->bytes, info, reason) && mixerActive) {
        SDL_RWops* source = SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size()));
        track->music.reset(Mix_LoadMUSType_RW(source, MUS_OGG, 1));
        if (!track->music) reason = std::string("the mixer refuses it: ") + Mix_GetError();
    }
    if (!reason.empty()) {
        DebugLog("Cannot play music " + path + ": " + reason);
        return nullptr;
    }
    return track;
}

} // namespace

void ForgetMusic() {
    if (mixerActive) Mix_HaltMusic();
    music = TMusicState{};
}

void PlayMusic(const std::string& path) {
    if (music.asked && music.asked->path == path) return;
    if (music.playing && music.playing->path == path)
        music.asked = music.playing; // back to the track that is fading out: it fades in again
    else
        music.asked = LoadMusicTrack(path);
    music.silenceLogged = !music.asked;
}

void StopMusic() {
    music.asked = nullptr;
    music.silenceLogged = false;
}

const std::string& MusicTrack() {
    return music.asked ? music.asked->path : noTrack;
}

const std::string& MusicSounding() {
    return music.playing ? music.playing->path : noTrack;
}

void SetMusicVolume(float volume) {
    music.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    SendMusicVolume();
}

float MusicVolumeLevel() {
    return music.volume;
}

void PauseMusic() {
    if (music.paused) return;
    music.paused = true;
    DebugLog("Music: paused");
    if (mixerActive) Mix_PauseMusic();
}

void ResumeMusic() {
    if (!music.paused) return;
    music.paused = false;
    DebugLog("Music: resumed");
    music.lastUpdateMs = Millisecs(); // the pause is no part of the fade
    if (mixerActive) Mix_ResumeMusic();
}

bool MusicPaused() {
    return music.paused;
}

// The playing track fades out while another is asked for; once silent it is replaced
// by the asked one, which fades in from the start. Each change of the track on the music
// channel leaves a line "Music: " + its path (or "silence") in the debug log, so a run of
// the game tells which track played where; a track asked for and replaced within the same
// frame never plays and is not named.
void UpdateMusic() {
    const int32_t now = Millisecs();
    const float step =
        static_cast<float>(static_cast<uint32_t>(now) - static_cast<uint32_t>(music.lastUpdateMs)) /
        MUSIC_FADE_MS;
    music.lastUpdateMs = now;
    if (music.paused) return;
    const float fadeBefore = music.fade;
    bool started = false;
    if (music.playing != music.asked) {
        music.fade = music.playing ? std::max(0.0f, music.fade - step) : 0.0f;
        if (music.fade <= 0.0f) {
            if (mixerActive) Mix_HaltMusic();
            if (music.asked)
                DebugLog("Music: " + music.asked->path);
            else if (music.playing && !music.silenceLogged)
                DebugLog("Music: silence");
            music.playing = music.asked;
            started = true;
            if (music.playing && music.playing->music && Mix_PlayMusic(music.playing->music.get(), -1) != 0)
                DebugLog("Cannot play music " + music.playing->path + ": " + Mix_GetError());
        }
    } else if (music.playing) {
        music.fade = std::min(1.0f, music.fade + step);
    }
    // Most frames change nothing; the mixer's volume call takes the audio device's lock.
    // A track just started gets its (silent) volume before it is heard.
    if (started || music.fade != fadeBefore) SendMusicVolume();
}
