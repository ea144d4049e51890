// Particle profiles and the particles made from them.
//
// A particle profile is one "ParticleProfile.<name>" folder below Data\NexoParticle: a
// picture, a colour gradient over the particle's life and the ranges its particles draw
// their start values from. Particles are plain values kept in ParticleList (see
// ParticleEngine.h); they never own anything and point back at their profile, which lives
// longer than they do.
#pragma once

#include "platform/Graphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// "min:max" from a description file. The text before the ":" gives min (the number reader
// stops at the ":"), the text after it gives max; without a ":" both are the whole value.
struct TFloatRange {
    float min = 0;
    float max = 0;
};
struct TIntRange {
    int32_t min = 0;
    int32_t max = 0;
};
TFloatRange ReadFloatRange(const std::string& value);
TIntRange ReadIntRange(const std::string& value);
// Profile files are read by position: a line's value is the text after its first "=" (the
// whole line when it has none); the key is not looked at.
std::string LineValue(const std::string& line);
// Game milliseconds since a time stamp kept as the low 32 bits of GameTime.
int32_t GameMsSince(int32_t stamp);

class TParticleProfile;

// One live particle. Angles are degrees (direction 0 moves toward the top of the screen,
// 90 toward the right); times are game milliseconds.
struct TParticle {
    float x = 0, y = 0;  // virtual units
    float speed = 0;     // units per second
    float direction = 0; // degrees
    float turn = 0;      // degrees per ms, added to direction
    float rotation = 0;  // drawing rotation
    float spin = 0;      // degrees per ms, added to rotation
    int32_t birth = 0;   // low 32 bits of GameTime at creation
    int32_t life = 0;    // ms
    float startScale = 0, endScale = 0;
    const TParticleProfile* profile = nullptr; // outlives the particle (see ~TParticleProfile)

    // Moves, turns and ages the particle by the current game frame and draws it. Returns
    // true once its life is over; an expired particle is not drawn any more.
    bool Update();
    // Moves a particle just emitted by the time between its emission moment (offsetMs
    // before now) and the start of the frame, so that particles emitted in one frame do not
    // all start alike.
    void Advance(int32_t offsetMs);
};

class TParticleProfile {
public:
    // The gradient is read along its top row, one entry per column 0..255; a gradient
    // narrower than that repeats its last column.
    struct TColour {
        uint8_t red = 255, green = 255, blue = 255;
        float alpha = 1;
    };
    using TGradient = std::array<TColour, 256>;

    std::string name;
    TImagePtr image; // handle at the centre
    TGradient gradient;
    TFloatRange speedRange;
    TFloatRange turnRange;
    TFloatRange spinRange;
    TIntRange lifeRange;
    TFloatRange startScaleRange;
    TFloatRange endScaleRange;
    uint8_t blend = BLEND_ALPHA;

    // Loads "Ini.txt", "Main.png" and "Gradient.png" of a profile folder (game path ending
    // in "\"). Null, with a debug-log line, when one of them is missing or unreadable.
    static std::shared_ptr<TParticleProfile> Load(const std::string& folder, const std::string& name);
    // Fills the gradient from RGBA pixels (top row used).
    void SetGradient(const uint8_t* rgba, int width);

    // Starts a particle at the front of ParticleList. The pointer is valid until the next
    // particle is added or the list is walked; null, and nothing drawn at random, when the
    // list is at its ceiling.
    TParticle* Spawn(float x, float y, float direction, int32_t rotation) const;
    // Sets colour and alpha from the gradient column ceil(t * 255).
    void ApplyColour(float t) const;

    // A profile must outlive its particles, which only point at it: the game lets profiles
    // go only through LoadParticleData and FreeParticleData, which empty ParticleList first.
    // Checked here in builds with assertions.
    ~TParticleProfile();
};
using TParticleProfilePtr = std::shared_ptr<TParticleProfile>;
