// Synthesised sounds: menu beeps, weapon shots, level cues and the shop's background loop.
// Built from oscillators, noise, envelopes and simple filters; every sound starts and ends
// at silence (no clicks) and peaks below full scale.
#include "AssetGen.h"

#include <algorithm>

namespace assetgen {

namespace {

// The sample rate as a float, so that index / SR gives time in seconds without integer division.
constexpr float SR = static_cast<float>(SAMPLE_RATE);

// A zero-filled buffer of seconds x SR samples, rounded down. Each generator starts from one and
// then writes or adds into it.
TSamples Silence(float seconds) {
    return TSamples(static_cast<size_t>(seconds * SR), 0.f);
}

// Phase-accumulating oscillator, so frequency sweeps stay continuous.
class TOsc {
public:
    // Each waveform reads the phase before stepping it, so a fresh oscillator's first sample is at
    // phase 0: Sine starts at 0, Saw at -1 and Triangle at -1.
    float Sine(float freq) { return std::sin(Advance(freq) * 2 * PI); }
    float Saw(float freq) { return 2 * Advance(freq) - 1; }
    // The wave is +1 for the first 'duty' fraction of each cycle, so duty 0.3 means 30% high and
    // 70% low.
    float Square(float freq, float duty = 0.5f) { return Advance(freq) < duty ? 1.f : -1.f; }
    float Triangle(float freq) {
        const float p = Advance(freq);
        // Rises from -1 at phase 0 to +1 at 0.5, then falls back to -1 at phase 1.
        return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    }

private:
    // Returns the current phase, then steps it by freq / SR and keeps it in [0, 1): 0.9 + 0.2 =
    // 1.1 wraps to 0.1. Frequency enters only as the step size, so changing it on every sample
    // bends the pitch without jumps.
    float Advance(float freq) {
        const float p = phase;
        phase += freq / SR;
        phase -= std::floor(phase);
        return p;
    }
    float phase = 0;
};

// State-variable filter (Chamberlin): low-pass and band-pass outputs.
class TFilter {
public:
    // Advances the filter by one sample, after which the caller reads low or band. A TFilter must
    // therefore be fed exactly once per sample, in order. q damps the resonance: a smaller q rings
    // more.
    void Run(float in, float cutoff, float q) {
        // The cutoff is capped at SR / 6, which keeps the coefficient f = 2 sin(pi / 6) at no more
        // than 1, since the Chamberlin recurrence is only stable for small f.
        const float f = 2 * std::sin(PI * std::min(cutoff, SR / 6) / SR);
        // low is updated from the previous band before band itself is updated, as the Chamberlin
        // recurrence requires.
        low += f * band;
        const float high = in - low - q * band;
        band += f * high;
    }
    float low = 0, band = 0;
};

float Env(float t, float attack, float decay) {
    // Rises over 'attack' seconds, then falls exponentially with time constant 'decay'.
    if (t < 0) return 0;
    // At t = attack both branches give 1, so the envelope is continuous. Because negative t
    // returns 0, callers can delay an envelope by passing t - delay.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Maps rng.Float() from the range 0..1 onto -1..1.
float Noise(TRng& rng) {
    return rng.Float() * 2 - 1;
}

// Two blips: 1175 Hz first, then 1568 Hz from 0.11 s, with lt restarting the envelope for the
// second. The SmoothStep with reversed edges fades each blip out between 0.085 and 0.1 s of its
// own time, so the second is silent from 0.21 s, before the buffer ends at 0.24 s.
TSamples Beep() {
    TSamples s = Silence(0.24f);
    TOsc tone, overtone;
    TFilter flt;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        const bool second = t >= 0.11f;
        const float lt = second ? t - 0.11f : t;
        const float f = second ? 1568.f : 1175.f;
        const float e = Env(lt, 0.004f, 0.05f) * SmoothStep(0.1f, 0.085f, lt);
        // A quiet square wave an octave up adds some edge, and the 5000 Hz low-pass rounds it off.
        flt.Run(0.8f * tone.Sine(f) + 0.06f * overtone.Square(f * 2, 0.3f), 5000, 0.9f);
        s[i] = e * flt.low;
    }
    return s;
}

// A 60 ms tick: noise band-passed around 3500 Hz dies within a few milliseconds (8 ms time
// constant), with a short 2300 Hz sine underneath.
TSamples Click() {
    TSamples s = Silence(0.06f);
    TRng rng(7);
    TOsc osc;
    TFilter flt;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        flt.Run(Noise(rng), 3500, 0.7f);
        s[i] = Env(t, 0.001f, 0.008f) * flt.band * 1.5f + Env(t, 0.001f, 0.012f) * 0.5f * osc.Sine(2300);
    }
    return s;
}

// 'kind' indexes 'lengths' and must lie in 0..13, the same indices as the weapon names in
// MakeSounds. Kind 5 has no case of its own and takes the default branch. Each kind seeds its
// noise with 100 + kind, so a shot sounds the same on every run.
TSamples Shot(int kind) {
    TRng rng(100 + kind);
    TOsc a, b;
    TFilter flt;
    const float lengths[] = {0.1f, 0.2f, 0.3f, 0.5f, 0.16f, 0.32f, 0.14f, 0.28f, 0.45f, 0.35f, 0.18f, 0.5f, 0.2f, 0.4f};
    TSamples s = Silence(lengths[kind]);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        float v = 0;
        switch (kind) {
        case 0: // MG: a dry noise crack over a short thump
            // The cutoff falls 40 kHz per second: 5000 Hz at the start and 1000 Hz at the 0.1 s
            // end.
            flt.Run(Noise(rng), 5000 - 40000 * t, 0.9f);
            v = Env(t, 0.0015f, 0.018f) * flt.low * 1.4f +
                Env(t, 0.002f, 0.03f) * 0.7f * a.Sine(150 - 500 * t);
            break;
        case 1: // laser: falling square "pew"
            // The square's pitch glides from 2160 Hz (1900 + 260) down towards 260 Hz.
            v = Env(t, 0.003f, 0.06f) * (0.55f * a.Square(1900 * std::exp(-t * 11) + 260, 0.35f) +
                                         0.3f * b.Sine(950 * std::exp(-t * 9) + 130));
            flt.Run(v, 4200, 0.8f);
            v = flt.low;
            break;
        case 2: // plasma: warbling downward sweep with a hiss
            flt.Run(Noise(rng), 1200, 0.6f);
            v = Env(t, 0.006f, 0.09f) *
                (0.7f * a.Saw((620 * std::exp(-t * 6) + 110) * (1 + 0.08f * std::sin(2 * PI * 38 * t))) *
                     0.6f +
                 0.35f * flt.band);
            break;
        case 3: // rocket: ignition thump, then a rising whoosh
            flt.Run(Noise(rng), 400 + 3000 * t, 0.5f);
            // The thump decays quickly, while the noise has a 40 ms attack. The whoosh therefore
            // swells after the thump, as its band rises from 400 Hz.
            v = Env(t, 0.004f, 0.05f) * 0.8f * a.Sine(90) + Env(t, 0.04f, 0.18f) * flt.band * 1.6f;
            break;
        case 4: // enemy blaster: harsher, lower zap
            v = Env(t, 0.003f, 0.05f) * (0.6f * a.Square(900 * std::exp(-t * 12) + 180, 0.25f) +
                                         0.3f * b.Saw(460 * std::exp(-t * 10) + 90));
            flt.Run(v, 3000, 0.9f);
            v = flt.low;
            break;
        case 6: // spreader: a short, wide burst of noise with a low punch
            flt.Run(Noise(rng), 2600 - 9000 * t, 0.7f);
            v = Env(t, 0.001f, 0.03f) * flt.low * 1.6f + Env(t, 0.002f, 0.04f) * 0.6f * a.Sine(110 - 200 * t);
            break;
        case 7: // ion: a buzzing, rising chirp
            v = Env(t, 0.004f, 0.08f) * (0.5f * a.Saw(300 + 1800 * t) + 0.3f * b.Square(150 + 900 * t, 0.5f));
            flt.Run(v, 3200, 0.5f);
            v = flt.low;
            break;
        case 8: // railgun: a charged crack that rings out
            flt.Run(Noise(rng), 6000, 0.9f);
            v = Env(t, 0.001f, 0.02f) * flt.low * 1.3f +
                Env(t, 0.003f, 0.15f) * (0.5f * a.Sine(2200 * std::exp(-t * 4) + 400) + 0.3f * b.Sine(70));
            break;
        case 9: // helix: two detuned sweeps beating against each other
            v = Env(t, 0.005f, 0.1f) * (0.45f * a.Sine(880 * std::exp(-t * 5) + 200) +
                                        0.45f * b.Sine(910 * std::exp(-t * 5) + 206));
            break;
        case 10: // gold cannon: a bright bell-like ping
            v = Env(t, 0.002f, 0.06f) * (0.6f * a.Sine(1320) + 0.3f * b.Sine(1980 * (1 + 0.01f * t)));
            break;
        case 11: // enemy rocket: a low whoosh
            flt.Run(Noise(rng), 300 + 1500 * t, 0.5f);
            v = Env(t, 0.005f, 0.06f) * 0.7f * a.Sine(70) + Env(t, 0.05f, 0.2f) * flt.band * 1.5f;
            break;
        case 12: // enemy spread: a rattling double zap
            // The second Env is shifted by 60 ms. Env returns 0 for negative time, so the second
            // zap stays silent until then.
            v = (Env(t, 0.002f, 0.03f) + Env(t - 0.06f, 0.002f, 0.03f)) * 0.5f *
                a.Square(700 * std::exp(-t * 8) + 150, 0.3f);
            flt.Run(v, 2800, 0.8f);
            v = flt.low;
            break;
        case 13: // the Leviathan's lance: a deep, growling discharge
            flt.Run(Noise(rng), 900, 0.6f);
            v = Env(t, 0.008f, 0.14f) * (0.6f * a.Saw(140 * std::exp(-t * 2) + 40) + 0.4f * flt.band);
            break;
        default: // enemy plasma: deep wobble
            v = Env(t, 0.01f, 0.1f) *
                a.Sine((320 * std::exp(-t * 5) + 70) * (1 + 0.15f * std::sin(2 * PI * 22 * t)));
            flt.Run(Noise(rng), 700, 0.7f);
            v += Env(t, 0.005f, 0.07f) * 0.3f * flt.band;
            break;
        }
        s[i] = v;
    }
    return s;
}

// Two pips: 0 to 0.07 s at 1850 Hz and 0.11 to 0.18 s at 2450 Hz. fmod(t, 0.11) restarts the tone
// envelope for the second pip, and band-passed noise adds static that fades on its own envelope.
TSamples Radio() {
    TSamples s = Silence(0.4f);
    TRng rng(21);
    TOsc osc;
    TFilter flt;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        flt.Run(Noise(rng), 2500, 0.5f);
        const float beep = (t < 0.07f || (t > 0.11f && t < 0.18f)) ? 1.f : 0.f;
        const float tone = osc.Sine(t < 0.1f ? 1850.f : 2450.f) * beep * 0.6f;
        s[i] = tone * Env(std::fmod(t, 0.11f), 0.004f, 0.2f) + flt.band * 0.25f * Env(t, 0.01f, 0.12f);
    }
    return s;
}

TSamples Alarm() {
    TSamples s = Silence(1.3f);
    TOsc a, b;
    TFilter flt;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        // Within each 0.65 s cycle the pitch is 660 Hz until 0.32 s, then 520 Hz. The gate repeats
        // every 0.325 s and fades out from 0.29 s, so each switch falls in a fade-out; the 1.3 s
        // sound holds four gated notes.
        const float f = (std::fmod(t, 0.65f) < 0.32f) ? 660.f : 520.f;
        const float gate =
            SmoothStep(0, 0.02f, std::fmod(t, 0.325f)) * SmoothStep(0.325f, 0.29f, std::fmod(t, 0.325f));
        flt.Run(gate * (0.5f * a.Square(f, 0.5f) * 0.5f + 0.5f * b.Triangle(f * 1.5f)), 2500, 0.8f);
        s[i] = flt.low;
    }
    return s;
}

TSamples Warp() {
    TSamples s = Silence(1.6f);
    TRng rng(31);
    TOsc a, b;
    TFilter flt;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        // The pitch rises exponentially from 120 Hz to about 4760 Hz at 1.6 s. A sine an octave
        // below and noise whose band rises from 300 Hz move along with it.
        const float rise = 120 * std::exp(t * 2.3f);
        flt.Run(Noise(rng), 300 + 2500 * t, 0.4f);
        // Fades in over 0.6 s and fades out from 1.1 s to the end at 1.6 s.
        const float env = SmoothStep(0, 0.6f, t) * SmoothStep(1.6f, 1.1f, t);
        s[i] = env * (0.45f * a.Saw(rise) * 0.5f + 0.3f * b.Sine(rise * 0.5f) + 0.5f * flt.band);
    }
    return s;
}

TSamples Boom() {
    TSamples s = Silence(1.8f);
    TRng rng(41);
    TOsc a;
    TFilter flt, flt2;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        // Noise passes through two low-pass filters in series. The first cutoff falls from 1880 Hz
        // to about 100 Hz by 1.8 s, and a sine sweeping from 85 Hz towards 25 Hz adds the low
        // thud.
        flt.Run(Noise(rng), 1800 * std::exp(-t * 2.5f) + 80, 0.5f);
        flt2.Run(flt.low, 900, 0.7f);
        s[i] = Env(t, 0.005f, 0.45f) * flt2.low * 1.6f +
               Env(t, 0.004f, 0.25f) * a.Sine(60 * std::exp(-t * 1.5f) + 25);
    }
    return s;
}

// Thunder in an ion storm: crackling discharges over a low rolling rumble.
TSamples Storm() {
    TSamples s = Silence(2.2f);
    TRng rng(61);
    TFilter rumble, crackle;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        // The rumble's cutoff wanders between 60 and 300 Hz.
        rumble.Run(Noise(rng), 180 + 120 * std::sin(t * 3), 0.4f);
        crackle.Run(Noise(rng), 4000, 0.6f);
        // Three crackle bursts, at 0, 0.35 and 0.8 s, with the later ones quieter.
        const float bursts = Env(t, 0.002f, 0.05f) + 0.7f * Env(t - 0.35f, 0.002f, 0.07f) +
                             0.5f * Env(t - 0.8f, 0.002f, 0.05f);
        s[i] = SmoothStep(0, 0.05f, t) * SmoothStep(2.2f, 1.4f, t) * rumble.low * 2.2f +
               bursts * (crackle.band - crackle.low * 0.2f) * 0.8f;
    }
    return s;
}

// The boss's arrival: a deep two-note horn with a slow swell.
TSamples Horn() {
    TSamples s = Silence(2.0f);
    TOsc a, b, c;
    TFilter flt;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = i / SR;
        // Two notes: 73.4 Hz until 0.9 s, then 65.4 Hz. The third SmoothStep fades out from 0.8 s
        // and back in by 1.0 s, reaching zero at exactly 0.9 s, so the pitch change itself is
        // silent.
        const float f = t < 0.9f ? 73.4f : 65.4f;
        const float env = SmoothStep(0, 0.25f, t) * SmoothStep(2.0f, 1.5f, t) *
                          (t < 0.9f ? SmoothStep(0.9f, 0.8f, t) : SmoothStep(0.9f, 1.0f, t));
        // b runs 0.5% sharp of a, so the two saws beat about 0.37 times per second on the first
        // note. The cutoff rises from 500 to 800 Hz as the envelope swells.
        flt.Run(0.5f * a.Saw(f) + 0.4f * b.Saw(f * 1.005f) + 0.3f * c.Square(f * 2, 0.4f), 500 + 300 * env, 0.6f);
        s[i] = env * flt.low;
    }
    return s;
}

// Four notes start 0.14 s apart. Each is summed from its start to the end of the buffer, so
// earlier notes ring under later ones, and the last note decays over 0.5 s instead of 0.18 s.
// Fresh oscillators per note start every note at phase 0.
TSamples Victory() {
    TSamples s = Silence(1.5f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int n = 0; n < 4; ++n) {
        TOsc a, b;
        const float start = n * 0.14f;
        const float decay = n == 3 ? 0.5f : 0.18f;
        for (size_t i = static_cast<size_t>(start * SR); i < s.size(); ++i) {
            const float t = i / SR - start;
            s[i] += Env(t, 0.01f, decay) *
                    (0.5f * a.Triangle(notes[n]) + 0.25f * b.Square(notes[n] * 0.5f, 0.3f) * 0.4f);
        }
    }
    return s;
}

// The shop's background loop: four bars of a relaxed groove in A minor whose bass runs
// through a sweeping band filter (the "wah"). Every note is written modulo the loop length
// and every modulation repeats a whole number of times, and the filters are run over three
// copies of which the middle is kept, so the end joins the start without a seam.
TSamples ShopLoop() {
    constexpr float BEAT = 0.5f; // 120 beats per minute
    constexpr int BEATS = 16;
    // 16 beats of 0.5 s each make an 8-second loop.
    const size_t length = static_cast<size_t>(BEAT * BEATS * SR);
    TSamples bass(length, 0.f), pad(length, 0.f), drums(length, 0.f);
    // Adds 'seconds' of voice into a track starting at 'start'. Indices wrap by the loop length,
    // so a note that runs past the end continues at the start. voice gets the time since its own
    // start and is called once per sample, in order, which the captured oscillators and filters
    // depend on.
    auto add = [&](TSamples& track, float start, float seconds, auto voice) {
        const size_t first = static_cast<size_t>(start * SR);
        const size_t count = static_cast<size_t>(seconds * SR);
        for (size_t i = 0; i < count; ++i) track[(first + i) % length] += voice(i / SR);
    };
    const float roots[] = {55.f, 43.65f, 65.41f, 49.f}; // A, F, C, G
    const float chords[][3] = {
        {220, 261.63f, 329.63f}, {174.61f, 220, 261.63f}, {196, 261.63f, 329.63f}, {196, 246.94f, 293.66f}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            // On eighths 2 and 6 of each bar the root doubles, an octave jump.
            const float f = roots[bar] * ((eighth % 4 == 2) ? 2.f : 1.f);
            TOsc osc;
            // Each bass note lasts one eighth (0.25 s), with a 6 ms rise and a fade over its last
            // 30 ms.
            add(bass, bar * 4 * BEAT + eighth * BEAT / 2, BEAT / 2, [&](float t) {
                const float e =
                    SmoothStep(0, 0.006f, t) * SmoothStep(BEAT / 2, BEAT / 2 - 0.03f, t) * std::exp(-t * 3);
                return e * osc.Saw(f);
            });
        }
        for (int v = 0; v < 3; ++v)
            for (float detune : {0.997f, 1.003f}) {
                TOsc osc;
                // Each chord tone plays twice, detuned by ±0.3%. It is held 0.4 s past its bar, so
                // it overlaps the next chord, and the last bar's tail wraps onto bar one.
                add(pad, bar * 4 * BEAT, 4 * BEAT + 0.4f, [&](float t) {
                    const float e = SmoothStep(0, 0.35f, t) * SmoothStep(4 * BEAT + 0.4f, 4 * BEAT - 0.2f, t);
                    return e * osc.Saw(chords[bar][v] * detune) * 0.18f;
                });
            }
    }
    // A single generator feeds every hi-hat, so their noise depends on the order in which they are
    // added.
    TRng rng(51);
    for (int beat = 0; beat < BEATS; ++beat) {
        TOsc kick;
        // A kick on every second beat, 8 per loop, whose pitch drops fast from 138 Hz to 48 Hz.
        if (beat % 2 == 0)
            add(drums, beat * BEAT, 0.25f, [&](float t) {
                return Env(t, 0.002f, 0.08f) * kick.Sine(48 + 90 * std::exp(-t * 30)) * 0.9f;
            });
        TFilter hat;
        // A hi-hat on every off-beat, half a beat after each beat.
        add(drums, beat * BEAT + BEAT / 2, 0.06f, [&](float t) {
            hat.Run(Noise(rng), 7000, 0.4f);
            return Env(t, 0.001f, 0.015f) * (Noise(rng) - hat.low) * 0.18f;
        });
    }
    TSamples out(length, 0.f);
    TFilter wah, soft;
    // Three passes over the loop. Pass 0 only runs the filters, so that pass 1 begins with the
    // state the filters reach at the end of the loop; pass 1 is written out; pass 2 runs the
    // filters without storing anything.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < length; ++i) {
            const float t = i / SR;
            // Both modulations complete whole cycles over the 8 s loop (16 for the wah, 1 for the
            // pad sweep), so their values at the end join those at the start.
            const float lfo = 0.5f + 0.5f * std::sin(2 * PI * t * 2.f / (BEAT * 2)); // two sweeps per bar
            wah.Run(bass[i], 250 + 1100 * lfo, 0.35f);
            soft.Run(pad[i], 1400 + 500 * std::sin(2 * PI * t / (BEAT * BEATS)), 0.9f);
            // The mix takes the wah's band and low outputs, the softened pad, and the drums
            // straight from their track, unfiltered.
            if (pass == 1) out[i] = 0.55f * wah.band + 0.25f * wah.low + 0.6f * soft.low + 0.5f * drums[i];
        }
    return out;
}

} // namespace

void MakeSounds(TAssets& out) {
    // The shop loop goes through EncodeLoopWav; every other sound goes through EncodeWav with its
    // own second argument.
    out.Sound("Sfx\\computerbeep4.wav", EncodeWav(Beep(), -3));
    out.Sound("Sfx\\Click_Tavrel-1451.wav", EncodeWav(Click(), -4, 1, 10));
    out.Sound("Sfx\\wawa.wav", EncodeLoopWav(ShopLoop(), -4));
    out.Sound("Sfx\\Radio.wav", EncodeWav(Radio(), -3));
    out.Sound("Sfx\\Alarm.wav", EncodeWav(Alarm(), -4));
    out.Sound("Sfx\\Warp.wav", EncodeWav(Warp(), -2));
    out.Sound("Sfx\\Boom.wav", EncodeWav(Boom(), -1.5f));
    out.Sound("Sfx\\Victory.wav", EncodeWav(Victory(), -3));
    out.Sound("Sfx\\Storm.wav", EncodeWav(Storm(), -2));
    out.Sound("Sfx\\Horn.wav", EncodeWav(Horn(), -2));

    // weapons and loudness run parallel to Shot's kind: entry k names the folder for Shot(k). Both
    // hold 14 entries, matching the loop count and Shot's lengths table.
    const char* weapons[] = {"MG",       "Laser", "Plasma",  "Rocket", "EnemyBlaster", "EnemyPlasma", "Spreader",
                             "Ion",      "Railgun", "Helix", "Goldkanone", "EnemyRocket", "EnemySpread", "EnemyBeam"};
    const float loudness[] = {-7, -5, -4, -3, -6, -5, -6, -5, -3, -5, -7, -4, -6, -4};
    for (int k = 0; k < 14; ++k)
        out.Sound(std::string("Data\\Weapon\\Weapon.") + weapons[k] + "\\Shot.wav",
                  EncodeWav(Shot(k), loudness[k], 1.5f, 10));
}

} // namespace assetgen
