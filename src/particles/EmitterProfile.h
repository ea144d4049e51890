// Emitter profiles and the emitters made from them.
//
// An emitter is a moving point that emits particles of one profile and/or child emitters
// of another emitter profile at its rate. Registered emitters live in EmitterList (see
// ParticleEngine.h); a ship's engine exhaust is an emitter the ship keeps and moves itself.
#pragma once

#include "particles/ParticleProfile.h"

#include <cstdint>
#include <memory>
#include <string>

class TEmitterProfile;

class TEmitter {
public:
    float x = 0, y = 0;  // virtual units
    float speed = 0;     // units per second
    float direction = 0; // degrees
    float turn = 0;      // degrees per ms, added to direction
    float angle = 0;     // degrees: the rotation handed to emitted particles
    float spin = 0;      // degrees per ms, added to angle
    int32_t birth = 0;   // low 32 bits of GameTime at creation
    int32_t life = 0;    // ms; 0 or less never ends
    std::shared_ptr<const TEmitterProfile> profile;
    int32_t rate = 0;         // emissions per second; 0 emits nothing
    float interval = 0;       // ms between emissions
    int32_t lastEmission = 0; // low 32 bits of GameTime
    bool finished = false;

    // Moves the emitter and emits what the game time since the last emission calls for
    // (at most 10 emissions a frame; the part of an interval left over is dropped).
    // Returns true once its life is over.
    bool Update();
    void SetPosition(float newX, float newY) {
        x = newX;
        y = newY;
    }
};
using TEmitterPtr = std::shared_ptr<TEmitter>;

class TEmitterProfile : public std::enable_shared_from_this<TEmitterProfile> {
public:
    std::string name;
    float radius = 0; // start position scatter; 0 = exact position
    TFloatRange speedRange;
    float directionSpread = 0; // 0 = the given direction, 1 = any direction
    TFloatRange turnRange;
    float angleSpread = 0;
    TFloatRange spinRange;
    TIntRange lifeRange;
    TIntRange rateRange;
    TParticleProfilePtr particleProfile;                   // "EmissionPP"
    std::shared_ptr<const TEmitterProfile> emitterProfile; // "EmissionEP"

    // Reads "Ini.txt" of a profile folder (game path ending in "\"). The emission lines
    // name profiles loaded so far. Null, with a debug-log line, when the file is missing.
    static std::shared_ptr<TEmitterProfile> Load(const std::string& folder, const std::string& name);

    // Starts an emitter; `extra` is not used. With `registered` the emitter goes to the
    // front of EmitterList and runs by itself (null, and nothing started, when the list is
    // at its ceiling); otherwise the caller keeps and places it.
    TEmitterPtr Spawn(float x, float y, float direction, float angle, float extra, bool registered) const;
};
using TEmitterProfilePtr = std::shared_ptr<TEmitterProfile>;
