// The particle engine: the profile databases, the live particles and emitters, and the
// once-a-frame update that moves, emits and draws them.
#pragma once

#include "app/ObjectList.h"
#include "particles/EmitterProfile.h"
#include "particles/ParticleProfile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Hard ceilings of the live lists, four times the heaviest scene of the game (its wave
// holds about 8,000 particles) and still low enough that a frame drawing them all stays
// playable: profiles that keep starting each other would otherwise grow the lists without
// end and stall the game. At a ceiling new particles and new registered emitters are
// refused; whatever lives plays on and makes room as it expires.
constexpr std::size_t MAX_LIVE_PARTICLES = 32768;
constexpr std::size_t MAX_LIVE_EMITTERS = 8192;

// The live particles, in list order: the front is the particle added last, and the list is
// drawn front to back, so newer particles lie under older ones.
//
// The particle pass is the hottest loop of the game, so particles are plain values in one
// block of memory that is reused from frame to frame. The block holds the list back to
// front: adding at the front of the list appends to the block, and the oldest particles,
// which expire first, sit at its bottom where the walk ends.
class TParticleList {
public:
    TParticleList() = default;
    TParticleList(const TParticleList&) = delete;
    TParticleList& operator=(const TParticleList&) = delete;

    // Adds a copy at the front and returns it; the pointer is valid until the next
    // addition or walk. Null, and nothing added, when the list is Full.
    TParticle* AddFirst(const TParticle& particle);
    void Clear();
    std::size_t Count() const { return last - first; }
    bool Empty() const { return last == first; }
    bool Full() const { return Count() >= MAX_LIVE_PARTICLES; }
    // The particle added last; the list must not be empty.
    TParticle& First() { return slots[last - 1]; }

    // Whether a particle of the profile is in the list (a walk; for checks, not for frames).
    bool Holds(const TParticleProfile* profile) const;

    // Calls fn(particle) for each particle in list order.
    template <class F> void ForEach(F&& fn) {
        for (std::size_t i = last; i > first; --i) fn(slots[i - 1]);
    }
    // Calls fn(particle) for each particle in list order and removes those for which it
    // returns true; the others keep their order. fn must not add particles.
    template <class F> void RemoveWhere(F&& fn);

private:
    void MakeRoom();

    std::vector<TParticle> slots; // the live particles are slots[first, last)
    std::size_t first = 0;
    std::size_t last = 0;
};

template <class F> void TParticleList::RemoveWhere(F&& fn) {
    // Survivors slide up toward the front end of the block, so the walk never overwrites a
    // particle it has not visited yet.
    std::size_t keep = last;
    for (std::size_t i = last; i > first; --i) {
        TParticle& particle = slots[i - 1];
        if (fn(particle)) continue;
        if (--keep != i - 1) slots[keep] = particle;
    }
    first = keep;
}

extern TParticleList ParticleList;
extern TObjectList<TEmitter> EmitterList;
extern TObjectList<TParticleProfile> ParticleProfiles;
extern TObjectList<TEmitterProfile> EmitterProfiles;

// Empties the four lists and loads every profile below "Data\NexoParticle\": the particle
// profiles first, then the emitter profiles in folder order, so that an emitter profile
// can emit any particle profile but only the emitter profiles listed before it.
void LoadParticleData();
void FreeParticleData();
// Once per frame, after UpdateGameClock: moves and draws the particles, resets the
// drawing state (rotation 0, scale 1, alpha blending, white, alpha 1), then runs the
// emitters. Particles emitted now are drawn from the next frame on.
void UpdateParticles();
// Exact, case-sensitive names; the first profile of that name wins. Null when none has it.
TParticleProfilePtr FindParticleProfile(const std::string& name);
TEmitterProfilePtr FindEmitterProfile(const std::string& name);
