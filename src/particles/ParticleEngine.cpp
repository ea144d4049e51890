#include "particles/ParticleEngine.h"

#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

#include <algorithm>

TParticleList ParticleList;
TObjectList<TEmitter> EmitterList;
TObjectList<TParticleProfile> ParticleProfiles;
TObjectList<TEmitterProfile> EmitterProfiles;

namespace {

const std::string PARTICLE_FOLDER = "Data\\NexoParticle\\";
const std::string PARTICLE_PREFIX = "ParticleProfile.";
const std::string EMITTER_PREFIX = "EmitterProfile.";
constexpr std::size_t MIN_PARTICLE_SLOTS = 1024;

} // namespace

// --- the particle list -----------------------------------------------------------------------

TParticle* TParticleList::AddFirst(const TParticle& particle) {
    if (Full()) return nullptr;
    if (last == slots.size()) MakeRoom();
    slots[last] = particle;
    return &slots[last++];
}

// The block is full at its top. Slide the live particles down when at least half of it is
// free, otherwise grow it; either way the next slide is at least as many additions away
// as there are live particles, so a particle is moved a constant number of times on average.
void TParticleList::MakeRoom() {
    const std::size_t count = Count();
    const bool halfFree = !slots.empty() && count * 2 <= slots.size();
    if (!halfFree) {
        std::vector<TParticle> grown(std::max(MIN_PARTICLE_SLOTS, slots.size() * 2));
        std::copy(slots.begin() + first, slots.begin() + last, grown.begin());
        slots.swap(grown);
    } else {
        std::copy(slots.begin() + first, slots.begin() + last, slots.begin());
    }
    first = 0;
    last = count;
}

void TParticleList::Clear() {
    first = last = 0;
}

bool TParticleList::Holds(const TParticleProfile* profile) const {
    return std::any_of(slots.begin() + static_cast<std::ptrdiff_t>(first),
                       slots.begin() + static_cast<std::ptrdiff_t>(last),
                       [profile](const TParticle& particle) { return particle.profile == profile; });
}

// --- loading -------------------------------------------------------------------------------

// Particles point at their profiles without holding them, so both paths that let profiles
// go empty the particle list first (see ~TParticleProfile).
void LoadParticleData() {
    EmitterList.Clear();
    ParticleList.Clear();
    ParticleProfiles.Clear();
    EmitterProfiles.Clear();

    const std::vector<std::string> entries = ListFolder(PARTICLE_FOLDER);
    for (const std::string& entry : entries) {
        if (Instr(entry, PARTICLE_PREFIX) == 0) continue;
        if (auto profile = TParticleProfile::Load(PARTICLE_FOLDER + entry + "\\",
                                                  Mid(entry, int(PARTICLE_PREFIX.size()) + 1)))
            ParticleProfiles.AddLast(profile);
    }
    for (const std::string& entry : entries) {
        if (Instr(entry, EMITTER_PREFIX) == 0) continue;
        if (auto profile = TEmitterProfile::Load(PARTICLE_FOLDER + entry + "\\",
                                                 Mid(entry, int(EMITTER_PREFIX.size()) + 1)))
            EmitterProfiles.AddLast(profile);
    }
}

void FreeParticleData() {
    ParticleList.Clear();
    ParticleProfiles.Clear();
    EmitterList.Clear();
    EmitterProfiles.Clear();
}

TParticleProfilePtr FindParticleProfile(const std::string& name) {
    for (const TParticleProfilePtr& profile : ParticleProfiles)
        if (profile->name == name) return profile;
    return nullptr;
}

TEmitterProfilePtr FindEmitterProfile(const std::string& name) {
    for (const TEmitterProfilePtr& profile : EmitterProfiles)
        if (profile->name == name) return profile;
    return nullptr;
}

// --- the frame -----------------------------------------------------------------------------

void UpdateParticles() {
    ParticleList.RemoveWhere([](TParticle& particle) { return particle.Update(); });

    SetRotation(0);
    SetScale(1, 1);
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(1);

    for (const TEmitterPtr& emitter : EmitterList)
        if (emitter->Update()) EmitterList.Remove(emitter);
}
