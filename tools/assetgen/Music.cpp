// The music: four looping tracks composed here note by note and synthesised in stereo,
// then encoded as Ogg Vorbis with loop comments. Every note is written modulo the loop
// length and every effect (echo, reverb) runs over the loop twice, keeping the second
// pass, so the last sample leads into the first without a seam.
//
// The file holds the loop's last second, the loop, and its first second again, and
// LOOPSTART/LOOPLENGTH mark the loop, so the mixer's jump from the loop's end back to its
// start lands inside the encoded stream (the very start of a stream decodes with errors of
// its own). The lead-in and the loop are whole numbers of the encoder's long blocks, so
// the blocks before the loop's start and before its end see the same sound and decode to
// the same samples: the jump is sample-exact.
#include "AssetGen.h"
#include "Ogg.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <future>
#include <sstream>

namespace assetgen {

namespace {

constexpr int RATE = 32000;
constexpr float SR = static_cast<float>(RATE);
constexpr float VORBIS_QUALITY = 0.25f;
constexpr size_t ENCODER_BLOCK = 2048;         // the long block of Vorbis at this rate
constexpr size_t LEAD_IN = 16 * ENCODER_BLOCK; // frames of the loop's end before its start

float Freq(float midi) {
    return 440.f * std::pow(2.f, (midi - 69.f) / 12.f);
}

// "C5", "F#4", "Bb3" as MIDI note numbers (C4 = 60).
int NoteNumber(const std::string& name) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    int n = base[std::tolower(static_cast<unsigned char>(name[0])) - 'a'];
    size_t at = 1;
    if (at < name.size() && name[at] == '#')
        n += 1, ++at;
    else if (at < name.size() && name[at] == 'b')
        n -= 1, ++at;
    return n + 12 * (std::stoi(name.substr(at)) + 1);
}

struct TNote {
    int step; // in sixteenths from the start of the loop
    int length;
    int midi; // -1: rest
};

// A melody line: tokens "<note><octave>[:sixteenths]" or "r[:sixteenths]", four
// sixteenths when no length is given, from the given step on.
std::vector<TNote> Melody(const std::string& text, int step) {
    std::vector<TNote> notes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const size_t colon = word.find(':');
        const int length = colon == std::string::npos ? 4 : std::stoi(word.substr(colon + 1));
        const std::string name = word.substr(0, colon);
        if (name != "r") notes.push_back({step, length, NoteNumber(name)});
        step += length;
    }
    return notes;
}

struct TStereo {
    std::vector<float> l, r;
    explicit TStereo(size_t n = 0) : l(n, 0.f), r(n, 0.f) {}
};

// One-pole low-pass, for smoothing.
struct TOnePole {
    float y = 0;
    float Run(float x, float cutoff) {
        const float a = 1.f - std::exp(-2.f * PI * cutoff / SR);
        y += a * (x - y);
        return y;
    }
};

// State-variable filter (Chamberlin, two passes per sample for stability up high).
struct TSvf {
    float low = 0, band = 0, high = 0;
    void Run(float in, float cutoff, float q) {
        const float f = 2.f * std::sin(PI * std::min(cutoff, SR / 5) / (2.f * SR));
        for (int i = 0; i < 2; ++i) {
            low += f * band;
            high = in - low - q * band;
            band += f * high;
        }
    }
};

struct TPhase {
    float p = 0;
    float Next(float freq) {
        const float v = p;
        p += freq / SR;
        p -= std::floor(p);
        return v;
    }
};

float SawOf(float p) {
    return 2.f * p - 1.f;
}
float SineOf(float p) {
    return std::sin(2.f * PI * p);
}

// Attack-decay-sustain-release over a note of 'length' seconds (release after it).
float Adsr(float t, float length, float a, float d, float s, float r) {
    if (t < 0) return 0;
    float v = t < a ? t / a : s + (1.f - s) * std::exp(-(t - a) / d);
    if (t > length) v *= std::max(0.f, 1.f - (t - length) / r);
    return v;
}

// A song: its loop and the buses the instruments play into.
class TSong {
public:
    TSong(int bpm, int bars) : sixteenth(RATE * 60 / (bpm * 4)), steps(bars * 16) {
        length = static_cast<size_t>(sixteenth) * static_cast<size_t>(steps);
        assert(length % ENCODER_BLOCK == 0 && length > LEAD_IN);
        dry = TStereo(length);
        reverbSend = TStereo(length);
        echoSend = TStereo(length);
    }
    float StepSeconds() const { return sixteenth / SR; }
    size_t At(int step) const { return static_cast<size_t>(sixteenth) * static_cast<size_t>(step); }

    // Adds a voice from the step on for 'seconds', wrapped into the loop, panned (-1 left,
    // 1 right), with shares sent to the reverb and the echo.
    template <class Voice>
    void Add(int step, float seconds, float pan, float reverb, float echo, Voice voice) {
        const size_t first = At(step) % length;
        const size_t count = std::min(static_cast<size_t>(seconds * SR), length);
        const float gl = std::sqrt(0.5f * (1.f - pan)), gr = std::sqrt(0.5f * (1.f + pan));
        for (size_t i = 0; i < count; ++i) {
            const float v = voice(static_cast<float>(i) / SR);
            const size_t at = (first + i) % length;
            dry.l[at] += v * gl;
            dry.r[at] += v * gr;
            if (reverb > 0) {
                reverbSend.l[at] += v * gl * reverb;
                reverbSend.r[at] += v * gr * reverb;
            }
            if (echo > 0) {
                echoSend.l[at] += v * gl * echo;
                echoSend.r[at] += v * gr * echo;
            }
        }
    }

    int sixteenth;
    int steps;
    size_t length;
    TStereo dry, reverbSend, echoSend;
};

// --- instruments ------------------------------------------------------------------------

// Saw bass with a sub sine through a low-pass whose cutoff opens with each note.
void Bass(TSong& song, int step, int length, int midi, float level, float bright = 1.f, float drive = 0.f) {
    const float f = Freq(static_cast<float>(midi));
    const float seconds = length * song.StepSeconds();
    TPhase a, b;
    TSvf filter;
    song.Add(step, seconds + 0.03f, 0, 0.02f, 0, [=](float t) mutable {
        const float env = Adsr(t, seconds - 0.01f, 0.004f, 0.12f, 0.75f, 0.025f);
        const float cutoff = (180.f + 1400.f * bright * std::exp(-t * 14.f)) * (1 + drive);
        filter.Run(0.7f * SawOf(a.Next(f)) + 0.1f * SawOf(b.Next(f * 1.006f)), cutoff, 0.6f);
        float v = filter.low + 0.45f * SineOf(b.p);
        if (drive > 0) v = std::tanh(v * (1.f + 3.f * drive)) / (1.f + drive);
        return level * env * v;
    });
}

// A soft pad: detuned saws per chord tone, slow attack and release, filtered.
void Pad(TSong& song, int step, int length, const std::vector<int>& chord, float level, float cutoff = 1600.f,
         float tremolo = 0.f) {
    const float seconds = length * song.StepSeconds();
    int voice = 0;
    for (const int midi : chord) {
        const float f = Freq(static_cast<float>(midi));
        const float pan = (voice % 2 == 0 ? -0.45f : 0.45f) * (voice == 0 ? 0.3f : 1.f);
        TPhase a{0.13f * voice}, b{0.41f + 0.07f * voice}, c{0.77f};
        TSvf filter;
        const float tremoloRate = 1.f / (song.StepSeconds());
        song.Add(step, seconds + 0.6f, pan, 0.5f, 0, [=](float t) mutable {
            const float env = Adsr(t, seconds, 0.35f, 1.f, 1.f, 0.6f);
            filter.Run(SawOf(a.Next(f * 0.996f)) + SawOf(b.Next(f * 1.004f)) + 0.5f * SawOf(c.Next(f * 0.5f)),
                       cutoff, 0.9f);
            const float trem =
                tremolo > 0 ? 1.f - tremolo * (0.5f + 0.5f * std::cos(2 * PI * tremoloRate * t)) : 1.f;
            return level * env * trem * filter.low * 0.25f;
        });
        ++voice;
    }
}

// Two-operator FM: an electric piano (ratio 1) or a bell (ratio 3.5).
void Fm(TSong& song, int step, int length, int midi, float level, float ratio, float pan, float echo = 0.f,
        float decay = 0.6f) {
    const float f = Freq(static_cast<float>(midi));
    const float seconds = length * song.StepSeconds();
    TPhase carrier, modulator;
    song.Add(step, seconds + 0.25f, pan, 0.35f, echo, [=](float t) mutable {
        const float env = Adsr(t, seconds, 0.003f, decay, 0.25f, 0.2f);
        const float index = 2.2f * std::exp(-t * 5.f) + 0.3f;
        const float m = SineOf(modulator.Next(f * ratio));
        return level * env * SineOf(carrier.Next(f) + index * m / (2 * PI));
    });
}

// A lead voice: pulse and saw with a delayed vibrato, low-passed.
void Lead(TSong& song, int step, int length, int midi, float level, float pan, float echo,
          float bright = 2600.f, float sawShare = 0.5f) {
    const float f = Freq(static_cast<float>(midi));
    const float seconds = length * song.StepSeconds();
    TPhase a, b, vib;
    TSvf filter;
    song.Add(step, seconds + 0.12f, pan, 0.3f, echo, [=](float t) mutable {
        const float env = Adsr(t, seconds - 0.02f, 0.012f, 0.3f, 0.7f, 0.08f);
        const float depth = 0.006f * SmoothStep(0.15f, 0.5f, t);
        const float ff = f * (1.f + depth * SineOf(vib.Next(5.5f)));
        const float pulse = a.Next(ff) < 0.4f ? 1.f : -1.f;
        filter.Run((1 - sawShare) * pulse + sawShare * SawOf(b.Next(ff * 1.003f)),
                   bright * (0.6f + 0.4f * env), 0.7f);
        return level * env * filter.low * 0.5f;
    });
}

// A plucked string (Karplus-Strong).
void Pluck(TSong& song, int step, int length, int midi, float level, float pan, float echo, uint64_t seed) {
    const float f = Freq(static_cast<float>(midi));
    const float seconds = length * song.StepSeconds();
    const size_t period = std::max<size_t>(2, static_cast<size_t>(SR / f));
    std::vector<float> line(period);
    TRng rng(seed);
    TOnePole soften;
    for (float& v : line) v = soften.Run(rng.Float() * 2 - 1, 3000.f);
    size_t at = 0;
    song.Add(step, seconds + 0.8f, pan, 0.4f, echo, [=](float t) mutable {
        const float out = line[at];
        const size_t next = (at + 1) % period;
        line[at] = 0.4985f * (line[at] + line[next]);
        at = next;
        return level * out * (t > seconds ? std::max(0.f, 1.f - (t - seconds) / 0.8f) : 1.f);
    });
}

// A power chord (root, fifth, octave) of overdriven saws, muted short or held.
void Power(TSong& song, int step, int length, int root, float level, bool muted) {
    const float seconds = length * song.StepSeconds();
    std::array<TPhase, 6> osc;
    std::array<float, 6> freqs;
    const int intervals[] = {0, 7, 12};
    for (size_t i = 0; i < 6; ++i)
        freqs[i] = Freq(static_cast<float>(root + intervals[i / 2])) * (i % 2 ? 1.004f : 0.997f);
    TSvf filter;
    song.Add(step, seconds + 0.05f, 0, 0.1f, 0, [=](float t) mutable {
        const float env = Adsr(t, seconds - 0.01f, 0.003f, muted ? 0.06f : 0.5f, muted ? 0.3f : 0.8f, 0.04f);
        float v = 0;
        for (size_t i = 0; i < 6; ++i) v += SawOf(osc[i].Next(freqs[i]));
        v = std::tanh(v * 1.6f);
        filter.Run(v, muted ? 1200.f + 1500.f * std::exp(-t * 25.f) : 2600.f, 0.8f);
        return level * env * filter.low;
    });
}

void Kick(TSong& song, int step, float level) {
    TPhase p;
    song.Add(step, 0.35f, 0, 0, 0, [=](float t) mutable {
        const float f = 45.f + 110.f * std::exp(-t * 28.f);
        return level * std::exp(-t * 9.f) * SineOf(p.Next(f)) * std::min(1.f, t * 2000.f);
    });
}

void Snare(TSong& song, int step, float level, uint64_t seed) {
    TRng rng(seed);
    TPhase p;
    TSvf noise;
    song.Add(step, 0.25f, 0.1f, 0.35f, 0, [=](float t) mutable {
        noise.Run(rng.Float() * 2 - 1, 5000.f, 0.5f);
        return level * (std::exp(-t * 22.f) * (noise.band + 0.5f * noise.high) +
                        0.6f * std::exp(-t * 30.f) * SineOf(p.Next(190.f)));
    });
}

void Hat(TSong& song, int step, float level, bool open, uint64_t seed) {
    TRng rng(seed);
    TSvf noise;
    song.Add(step, open ? 0.3f : 0.06f, 0.35f, 0.05f, 0, [=](float t) mutable {
        noise.Run(rng.Float() * 2 - 1, 7000.f, 0.3f);
        return level * std::exp(-t * (open ? 12.f : 70.f)) * noise.high;
    });
}

void Tom(TSong& song, int step, float level, float pitch) {
    TPhase p;
    song.Add(step, 0.6f, -0.15f, 0.3f, 0, [=](float t) mutable {
        const float f = pitch * (1.f + 0.6f * std::exp(-t * 18.f));
        return level * std::exp(-t * 6.f) * std::tanh(1.8f * SineOf(p.Next(f)));
    });
}

void Crash(TSong& song, int step, float level, uint64_t seed) {
    TRng rng(seed);
    TSvf noise;
    song.Add(step, 1.8f, -0.3f, 0.3f, 0, [=](float t) mutable {
        noise.Run(rng.Float() * 2 - 1, 6000.f, 0.4f);
        return level * std::exp(-t * 2.2f) * (noise.high + 0.4f * noise.band);
    });
}

// --- effects ----------------------------------------------------------------------------

// Runs a process over the loop twice and keeps the second pass, so its state at the start
// is the one the end leaves behind.
template <class Process> std::vector<float> Looped(const std::vector<float>& in, Process process) {
    std::vector<float> out(in.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < in.size(); ++i) {
            const float v = process(in[i]);
            if (pass == 1) out[i] = v;
        }
    return out;
}

class TComb {
public:
    explicit TComb(size_t size) : line(size, 0.f) {}
    float Run(float in, float feedback, float damp) {
        const float out = line[at];
        store = out * (1 - damp) + store * damp;
        line[at] = in + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }

private:
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
};

class TAllpass {
public:
    explicit TAllpass(size_t size) : line(size, 0.f) {}
    float Run(float in) {
        const float buffered = line[at];
        line[at] = in + buffered * 0.5f;
        at = (at + 1) % line.size();
        return buffered - in;
    }

private:
    std::vector<float> line;
    size_t at = 0;
};

// A small hall (Schroeder: parallel combs, then allpasses), the right side slightly
// longer than the left for width.
std::vector<float> Reverb(const std::vector<float>& in, size_t spread, float size) {
    std::vector<TComb> combs;
    for (const size_t n : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u})
        combs.emplace_back(static_cast<size_t>((n + spread) * SR / 44100.f));
    std::vector<TAllpass> allpasses;
    for (const size_t n : {556u, 441u, 341u})
        allpasses.emplace_back(static_cast<size_t>((n + spread) * SR / 44100.f));
    return Looped(in, [&](float x) {
        float v = 0;
        for (TComb& c : combs) v += c.Run(x * 0.05f, size, 0.3f);
        for (TAllpass& a : allpasses) v = a.Run(v);
        return v;
    });
}

// A ping-pong echo: each repeat changes side.
void Echo(TSong& song, TStereo& out, int delaySteps, float feedback) {
    const size_t delay = song.At(delaySteps);
    std::vector<float> l(song.length, 0.f), r(song.length, 0.f);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < song.length; ++i) {
            const size_t from = (i + song.length - delay % song.length) % song.length;
            const float mono = 0.5f * (song.echoSend.l[i] + song.echoSend.r[i]);
            l[i] = mono * 0.6f + feedback * r[from];
            r[i] = feedback * l[from];
        }
    for (size_t i = 0; i < song.length; ++i) {
        out.l[i] += l[i];
        out.r[i] += r[i];
    }
}

// Mixes the buses, normalises the peak to -1 dBFS and encodes the loop with its lead-in
// and its first second again after it.
std::string Master(TSong& song, int echoSteps, float echoFeedback, float reverbSize, float reverbLevel,
                   const std::string& title, float loudness = 1.2f) {
    TStereo mix = song.dry;
    Echo(song, mix, echoSteps, echoFeedback);
    const std::vector<float> left = Reverb(song.reverbSend.l, 0, reverbSize);
    const std::vector<float> right = Reverb(song.reverbSend.r, 23, reverbSize);
    // The loudest moments (a kick on a bass note) are rounded off by tanh: the mix is first
    // brought to a peak of 'loudness' (at 1.2 tanh takes off a fifth; more drives it).
    float raw = 1e-6f;
    for (size_t i = 0; i < song.length; ++i) {
        mix.l[i] += reverbLevel * left[i];
        mix.r[i] += reverbLevel * right[i];
        raw = std::max({raw, std::fabs(mix.l[i]), std::fabs(mix.r[i])});
    }
    const float drive = std::min(1.f, loudness / raw);
    float peak = 1e-6f;
    for (size_t i = 0; i < song.length; ++i) {
        mix.l[i] = std::tanh(mix.l[i] * drive);
        mix.r[i] = std::tanh(mix.r[i] * drive);
        peak = std::max({peak, std::fabs(mix.l[i]), std::fabs(mix.r[i])});
    }
    const float gain = std::pow(10.f, -1.f / 20.f) / peak;
    const size_t frames = LEAD_IN + song.length + static_cast<size_t>(RATE);
    std::vector<float> interleaved(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const size_t at = (i + song.length - LEAD_IN) % song.length;
        interleaved[2 * i] = mix.l[at] * gain;
        interleaved[2 * i + 1] = mix.r[at] * gain;
    }
    return EncodeOgg(interleaved, 2, RATE, VORBIS_QUALITY, static_cast<int64_t>(LEAD_IN),
                     static_cast<int64_t>(song.length), {"TITLE=" + title, "ARTIST=Orvanta 3"});
}

// --- the tracks ---------------------------------------------------------------------------

using TChord = std::vector<int>;

// The menu theme: 100 beats per minute in D minor; four bars of pad, arpeggio and bass,
// then the theme twice and a rising last phrase over a turn to the dominant.
std::string MenuTheme() {
    TSong song(100, 16);
    const TChord dm{62, 65, 69}, bb{58, 62, 65}, f{57, 60, 65}, c{55, 60, 64}, gm{55, 58, 62}, a{57, 61, 64};
    const std::vector<TChord> chords{dm, bb, f, c, dm, bb, f, c, dm, bb, f, c, gm, bb, c, a};
    const int roots[] = {38, 34, 41, 36, 38, 34, 41, 36, 38, 34, 41, 36, 43, 34, 36, 33};
    for (int bar = 0; bar < 16; ++bar) {
        const int s = bar * 16;
        Pad(song, s, 16, chords[bar], 0.55f, 1500.f);
        for (int e = 0; e < 8; ++e)
            Bass(song, s + 2 * e, 2, roots[bar] + (e == 3 || e == 7 ? 12 : 0), 0.5f, 0.8f);
        const int arp[] = {0, 1, 2, 1};
        for (int x = 0; x < 16; ++x) {
            const TChord& ch = chords[bar];
            const int note =
                ch[static_cast<size_t>(arp[x % 4])] + 12 * (x / 8 % 2 == 0 ? 1 : 0) + (x % 8 >= 4 ? 12 : 0);
            Fm(song, s + x, 2, note, 0.09f, 3.5f, x % 2 ? 0.5f : -0.5f, 0.f, 0.25f);
        }
        // Drums: a kick and hats in the opening bars, the full beat from bar 5.
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0 || bar >= 4) Kick(song, s + beat * 4, bar >= 4 && beat % 2 ? 0.0f : 0.8f);
            if (bar >= 4 && beat % 2 == 1)
                Snare(song, s + beat * 4, 0.45f, static_cast<uint64_t>(bar * 8 + beat));
            Hat(song, s + beat * 4 + 2, 0.12f, false, static_cast<uint64_t>(bar * 8 + beat + 500));
        }
        if (bar == 15)
            for (int x = 12; x < 16; ++x)
                Snare(song, s + x, 0.2f + 0.08f * (x - 12), static_cast<uint64_t>(900 + x));
    }
    Crash(song, 4 * 16, 0.25f, 77);
    const char* theme[] = {"A4 D5 E5:2 F5:2 E5",        "D5:6 C5:2 Bb4 D5",   "C5 A4 C5:2 D5:2 F5",
                           "E5:10 r:2 D5:2 E5:2",       "A4 D5 E5:2 F5:2 A5", "G5 F5:2 D5:2 F5:8",
                           "C6 A5 G5:2 F5:2 E5:2 F5:2", "G5:12 r:4",          "Bb5:6 A5:2 G5 D5",
                           "F5:6 G5:2 F5 D5",           "E5 G5 C6 Bb5",       "A5:8 C#5 E5"};
    for (int phrase = 0; phrase < 12; ++phrase)
        for (const TNote& n : Melody(theme[phrase], (phrase + 4) * 16))
            Lead(song, n.step, n.length, n.midi, 0.42f, 0.1f, 0.35f, 2400.f, 0.35f);
    return Master(song, 3, 0.35f, 0.84f, 0.9f, "Orvanta (menu theme)");
}

// The calm level track: 80 beats per minute in F major; a Rhodes-like piano on
// syncopated chords, a plucked melody with echo, soft bass, shaker and rim.
std::string CalmTrack() {
    TSong song(80, 16);
    const TChord fmaj7{53, 57, 60, 64}, am7{52, 55, 57, 60}, dm7{53, 57, 60, 62}, bbmaj7{53, 57, 58, 62},
        gm7{53, 55, 58, 62}, csus{53, 55, 60, 62};
    const std::vector<TChord> chords{fmaj7, am7, dm7, bbmaj7, fmaj7,  am7, dm7, bbmaj7,
                                     fmaj7, am7, dm7, bbmaj7, bbmaj7, am7, gm7, csus};
    const int roots[] = {41, 45, 38, 46, 41, 45, 38, 46, 41, 45, 38, 46, 46, 45, 43, 36};
    for (int bar = 0; bar < 16; ++bar) {
        const int s = bar * 16;
        Pad(song, s, 16, chords[bar], 0.35f, 1100.f);
        Bass(song, s, 10, roots[bar], 0.45f, 0.3f);
        Bass(song, s + 10, 3, roots[bar] + 7, 0.3f, 0.3f);
        Bass(song, s + 13, 3, roots[bar] + 12, 0.3f, 0.3f);
        const int hits[][2] = {{0, 6}, {6, 4}, {10, 6}};
        for (const auto& hit : hits)
            for (const int midi : chords[bar])
                Fm(song, s + hit[0], hit[1], midi + 12, 0.075f, 1.f, -0.25f, 0.f, 0.5f);
        Kick(song, s, 0.55f);
        Kick(song, s + 10, 0.35f);
        for (int e = 0; e < 8; ++e)
            Hat(song, s + 2 * e, e % 2 ? 0.09f : 0.05f, false, static_cast<uint64_t>(bar * 16 + e));
        if (bar >= 4) Snare(song, s + 8, 0.16f, static_cast<uint64_t>(300 + bar));
    }
    const char* melody[] = {"C5 A4:2 C5:2 F5:8", "E5:6 D5:2 C5:8", "D5 F5 A5 G5",        "F5:12 r:4",
                            "C5 F5 G5 A5",       "G5:6 E5:2 C5:8", "D5 C5:2 D5:2 F5 E5", "D5:16",
                            "F5 D5 Bb4 C5",      "E5:8 C5:8",      "D5 Bb4 G4 A4",       "C5:8 r:8"};
    uint64_t seed = 1;
    for (int phrase = 0; phrase < 12; ++phrase)
        for (const TNote& n : Melody(melody[phrase], (phrase + 4) * 16))
            Pluck(song, n.step, n.length, n.midi, 0.55f, 0.2f, 0.45f, seed++);
    return Master(song, 6, 0.4f, 0.86f, 1.1f, "Drift (calm level)");
}

// The battle track: 150 beats per minute in E minor; a riff of muted power chords over a
// sixteenth-note bass and a four-on-the-floor beat, then a lead in two phrases.
std::string BattleTrack() {
    TSong song(150, 24);
    const int roots[] = {40, 36, 43, 38, 40, 36, 43, 38, 40, 36, 43, 38,
                         45, 36, 38, 35, 36, 38, 35, 40, 36, 38, 35, 35};
    const TChord em{64, 67, 71}, c{60, 64, 67}, g{62, 67, 71}, d{62, 66, 69}, am{60, 64, 69}, b{63, 66, 71},
        bm{62, 66, 71};
    const std::vector<TChord> chords{em, c, g, d, em, c, g,  d,  em, c, g, d,
                                     am, c, d, b, c,  d, bm, em, c,  d, b, b};
    const int riff[] = {0, 2, 4, 5, 7, 8, 10, 12, 13, 14}; // the chugs of a bar
    for (int bar = 0; bar < 24; ++bar) {
        const int s = bar * 16;
        const int root = roots[bar];
        for (int x = 0; x < 16; ++x) Bass(song, s + x, 1, root + (x % 4 == 2 ? 12 : 0), 0.32f, 1.2f, 0.4f);
        const bool held = bar >= 16;
        if (held) {
            Power(song, s, 8, root + 12, 0.22f, false);
            Power(song, s + 8, 8, root + 12, 0.22f, false);
        } else {
            for (const int x : riff) Power(song, s + x, 1, root + 12, 0.3f, true);
        }
        if (bar < 8 || held)
            for (int x = 0; x < 16; ++x) {
                const TChord& ch = chords[bar];
                Fm(song, s + x, 1, ch[static_cast<size_t>(x % 3)] + 12, 0.05f, 3.5f, x % 2 ? 0.6f : -0.6f,
                   0.f, 0.15f);
            }
        for (int beat = 0; beat < 4; ++beat) {
            Kick(song, s + beat * 4, 0.6f);
            if (beat % 2) Snare(song, s + beat * 4, 0.5f, static_cast<uint64_t>(bar * 4 + beat));
        }
        for (int x = 0; x < 16; ++x)
            Hat(song, s + x, x % 2 ? 0.07f : 0.13f, x % 8 == 6, static_cast<uint64_t>(1000 + bar * 16 + x));
        if (bar % 8 == 7)
            for (int x = 12; x < 16; ++x)
                Snare(song, s + x, 0.35f + 0.07f * (x - 12), static_cast<uint64_t>(2000 + bar * 4 + x));
        if (bar % 8 == 0) Crash(song, s, 0.35f, static_cast<uint64_t>(3000 + bar));
    }
    const char* lead[] = {"E5:2 G5:2 B5 A5:2 G5:2 F#5:2 G5:2",
                          "E5 r:2 E5:2 G5:2 A5:2 B5",
                          "D6 B5:2 G5:2 D5 G5",
                          "F#5:8 A5 F#5",
                          "E5 A5 C6 B5:2 A5:2",
                          "G5 E5 G5:2 A5:2 B5",
                          "A5 F#5 D5 F#5",
                          "D#5:8 F#5 B5",
                          "G5:8 E6:8",
                          "D6:8 A5:8",
                          "B5:8 F#5 D6",
                          "E6:12 r:4",
                          "C6 B5 G5 E5",
                          "F#5 A5 D6 C6",
                          "B5:8 A5 F#5",
                          "D#6:8 r:8"};
    for (int phrase = 0; phrase < 16; ++phrase)
        for (const TNote& n : Melody(lead[phrase], (phrase + 8) * 16))
            Lead(song, n.step, n.length, n.midi, 0.4f, -0.1f, 0.25f, 3200.f, 0.7f);
    return Master(song, 3, 0.3f, 0.8f, 0.6f, "Strike (battle)", 2.f);
}

// The boss track: 120 beats per minute in C minor; a low ostinato that leans on the
// flat second, drums like war drums, tremolo strings, and a menacing lead in the second
// half that ends on the leading tone.
std::string BossTrack() {
    TSong song(120, 16);
    const TChord cm{60, 63, 67}, db{61, 65, 68}, bbm{61, 65, 70}, g{59, 62, 67}, ab{60, 63, 68};
    const std::vector<TChord> chords{cm, db, cm, db, cm, db, bbm, g, ab, g, ab, g, cm, db, cm, g};
    const int roots[] = {36, 37, 36, 37, 36, 37, 34, 31, 32, 31, 32, 31, 36, 37, 36, 31};
    for (int bar = 0; bar < 16; ++bar) {
        const int s = bar * 16;
        const int root = roots[bar];
        for (int e = 0; e < 8; ++e) {
            const int note = root + (e == 5 ? 1 : 0) + (e == 7 ? 12 : 0);
            Bass(song, s + 2 * e, 2, note, 0.5f, 0.9f, 0.8f);
        }
        Pad(song, s, 16, {chords[bar][0] + 12, chords[bar][1] + 12, chords[bar][2] + 12}, 0.4f, 2600.f, 0.8f);
        Pad(song, s, 16, {chords[bar][0] - 12}, 0.5f, 900.f);
        const int toms[] = {0, 3, 6, 8, 11, 14};
        for (const int x : toms) Tom(song, s + x, x == 0 || x == 8 ? 0.7f : 0.45f, x < 8 ? 70.f : 82.f);
        Kick(song, s, 0.8f);
        Kick(song, s + 8, 0.8f);
        Snare(song, s + 4, 0.5f, static_cast<uint64_t>(bar * 2));
        Snare(song, s + 12, 0.5f, static_cast<uint64_t>(bar * 2 + 1));
        for (int e = 0; e < 8; ++e)
            Hat(song, s + 2 * e + 1, 0.1f, false, static_cast<uint64_t>(700 + bar * 8 + e));
        if (bar < 8)
            for (int e = 0; e < 8; ++e) // the alarm: a high minor second in eighths
                Fm(song, s + 2 * e, 2, e % 2 ? 80 : 79, 0.05f, 1.f, 0.5f, 0.2f, 0.2f);
        if (bar % 4 == 0) Crash(song, s, 0.3f, static_cast<uint64_t>(40 + bar));
    }
    const char* lead[] = {"C5:6 Eb5:2 Ab4:8", "B4:6 D5:2 G4:8", "C5 Eb5 F5 Ab5", "G5:8 F5 D5",
                          "Eb5 D5 C5 G4",     "Ab4 F4 Db5:8",   "C5 Eb5 G5 C6",  "B5:8 G5 D5"};
    for (int phrase = 0; phrase < 8; ++phrase)
        for (const TNote& n : Melody(lead[phrase], (phrase + 8) * 16))
            Lead(song, n.step, n.length, n.midi - 12, 0.5f, 0.f, 0.3f, 1800.f, 0.9f);
    return Master(song, 3, 0.3f, 0.82f, 0.8f, "Leviathan (boss)");
}

} // namespace

// The tracks are made side by side: each depends on nothing but its own score, so the
// bytes are the same as one after the other, in a fraction of the time.
void MakeMusic(TAssets& out) {
    const struct {
        const char* path;
        std::string (*make)();
    } tracks[] = {{"Sfx\\Music\\Menu.ogg", MenuTheme},
                  {"Sfx\\Music\\Calm.ogg", CalmTrack},
                  {"Sfx\\Music\\Battle.ogg", BattleTrack},
                  {"Sfx\\Music\\Boss.ogg", BossTrack}};
    std::vector<std::future<std::string>> made;
    for (const auto& track : tracks) made.push_back(std::async(std::launch::async, track.make));
    for (size_t i = 0; i < made.size(); ++i) out.Sound(tracks[i].path, made[i].get());
}

} // namespace assetgen
