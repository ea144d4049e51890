// Ogg Vorbis encoding of the game's music, usable on its own (the tests make small music
// files with it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Interleaved float samples in [-1, 1], 'channels' per frame, encoded with quality
// 'quality' (-0.1 .. 1). With loopLength > 0 the comments LOOPSTART and LOOPLENGTH mark
// the frames loopStart .. loopStart + loopLength - 1 as the loop, which SDL_mixer repeats
// sample-exactly. The stream's serial number is fixed, so equal input gives equal bytes.
std::string EncodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality,
                      int64_t loopStart, int64_t loopLength, const std::vector<std::string>& comments = {});

} // namespace assetgen
