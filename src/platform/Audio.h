// Sound effects: WAV samples played on independent channels with per-channel volume; music.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSound;
class TChannel;
using TSoundPtr = std::shared_ptr<TSound>;
using TChannelPtr = std::shared_ptr<TChannel>;

TSoundPtr LoadSound(const std::string& path, int flags = 0); // null when it does not load
// Starts the sound at once on a newly allocated channel; never drops a playback.
TChannelPtr PlaySound(const TSoundPtr& sound);
void SetChannelVolume(const TChannelPtr& channel, float volume); // 0..1
float ChannelVolume(const TChannelPtr& channel);
void StopChannel(const TChannelPtr& channel);
bool ChannelPlaying(const TChannelPtr& channel);
int SoundLengthMs(const TSoundPtr& sound);

// Music: one looping Ogg Vorbis track at a time on the mixer's music channel, apart from
// the sound channels. A track asked for replaces the one playing with a short fade (out,
// then in), driven by the presented frames; asking for the track already asked for
// changes nothing, so screens that share a track let it play on. A file that is missing
// or does not decode gives silence and one debug-log line. Without a mixer (headless, no
// sound device) nothing sounds, but the same state is kept, so MusicTrack() tells what
// would play.
void PlayMusic(const std::string& path);
void StopMusic(); // silence, with the same fade
// The track asked for last ("" for silence): it plays once a fade in progress is over.
const std::string& MusicTrack();
// The track on the music channel now, fading or not ("" for none).
const std::string& MusicSounding();
void SetMusicVolume(float volume); // 0..1; 0 is silence
float MusicVolumeLevel();
// Holds the track where it is (the fade too) until ResumeMusic.
void PauseMusic();
void ResumeMusic();
bool MusicPaused();
// Advances the fade by the platform clock; the platform calls it for every presented frame.
void UpdateMusic();
// What a music file holds, for the loaders and the data checker: false (with the reason)
// when it is not an Ogg Vorbis stream that decodes.
struct TMusicInfo {
    int rate = 0;
    int channels = 0;
    int64_t samples = 0;    // per channel
    int64_t loopStart = 0;  // the LOOPSTART comment, 0 without one
    int64_t loopLength = 0; // the LOOPLENGTH comment, 0 without one (the whole file loops)
};
bool ReadMusicInfo(const std::string& bytes, TMusicInfo& info, std::string& reason);
// 'count' decoded frames (interleaved, -1..1) of a music file from frame 'from' on; false
// when the file does not hold them.
bool ReadMusicFrames(const std::string& bytes, int64_t from, int count, std::vector<float>& frames);
