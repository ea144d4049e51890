// 16-bit PCM WAV encoding with peak normalisation and click-free edges.
#include "AssetGen.h"

#include <algorithm>

namespace assetgen {

namespace {

// Writes the low 16 bits of v little-endian, low byte first, as RIFF expects; any higher bits are
// dropped.
void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Scales every sample so the loudest absolute value lands at peakDb decibels of full scale; e.g.
// peakDb -6 gives a target of about 0.501. All-zero or empty input returns early, so there is no
// division by a zero peak.
void Normalise(TSamples& samples, float peakDb) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    if (peak <= 0) return;
    const float target = std::pow(10.f, peakDb / 20.f);
    for (float& v : samples) v *= target / peak;
}

// Builds the 44-byte header for mono 16-bit PCM: the RIFF size is 36 plus the data bytes, the byte
// rate is SAMPLE_RATE*2 and the block align is 2, since each frame is one 2-byte sample.
std::string Encode(const TSamples& samples) {
    std::string out;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, SAMPLE_RATE);
    Put32(out, SAMPLE_RATE * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float v : samples) {
        // Clamping before scaling keeps q within -32767..32767, so the cast to int16_t never
        // wraps; the casts then pass its two's-complement bit pattern to Put16.
        const long q = std::lround(std::clamp(v, -1.f, 1.f) * 32767.f);
        Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
    }
    return out;
}

} // namespace

std::string EncodeWav(TSamples samples, float peakDb, float fadeInMs, float fadeOutMs) {
    // Remove any DC offset first, so the fades do not create a step.
    if (!samples.empty()) {
        double mean = 0;
        for (float v : samples) mean += v;
        mean /= samples.size();
        for (float& v : samples) v -= static_cast<float>(mean);
    }
    // Fade lengths in samples, capped at the clip length; e.g. 10 ms at a SAMPLE_RATE of 44100
    // gives 441 samples.
    const size_t in = std::min(samples.size(), static_cast<size_t>(fadeInMs * SAMPLE_RATE / 1000));
    const size_t outN = std::min(samples.size(), static_cast<size_t>(fadeOutMs * SAMPLE_RATE / 1000));
    // Raised-cosine gain from 0 at the first sample toward 1; the fade-out applies the same curve
    // from the last sample backwards. A length of 0 skips the loop, so PI*i/in is never divided by
    // zero.
    for (size_t i = 0; i < in; ++i) samples[i] *= 0.5f - 0.5f * std::cos(PI * i / in);
    for (size_t i = 0; i < outN; ++i)
        samples[samples.size() - 1 - i] *= 0.5f - 0.5f * std::cos(PI * i / outN);
    Normalise(samples, peakDb);
    return Encode(samples);
}

// Only normalises, with no DC removal or fades, so the samples at both ends keep their values
// where the loop wraps.
std::string EncodeLoopWav(TSamples samples, float peakDb) {
    Normalise(samples, peakDb);
    return Encode(samples);
}

} // namespace assetgen
