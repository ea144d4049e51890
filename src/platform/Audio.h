// Sound effects: WAV samples played on independent channels with per-channel volume.
#pragma once

#include <memory>
#include <string>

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
