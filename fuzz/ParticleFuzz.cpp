// Particle and emitter profiles. The input is read as both: as "Ini.txt" of a particle
// profile (beside the pictures of a game profile) and as "Ini.txt" of an emitter profile,
// which may name it. Particles of the one and an emitter of the other then run for a
// bounded number of frames (fuzz-particleread stops before the first).
#include "FuzzSupport.h"

#include "particles/EmitterProfile.h"
#include "particles/ParticleEngine.h"
#include "particles/ParticleProfile.h"

namespace {

const std::string PARTICLE_FOLDER = "Data\\NexoParticle\\ParticleProfile.Fuzz\\";
const std::string EMITTER_FOLDER = "Data\\NexoParticle\\EmitterProfile.Fuzz\\";

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    FuzzOwnFolder(PARTICLE_FOLDER, "Data\\NexoParticle\\ParticleProfile.Fire");
    FuzzOwnFolder(EMITTER_FOLDER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    const std::string bytes = FuzzText(data, size);
    WriteFuzzFile(PARTICLE_FOLDER + "Ini.txt", bytes);
    WriteFuzzFile(EMITTER_FOLDER + "Ini.txt", bytes);

    const TParticleProfilePtr particles = TParticleProfile::Load(PARTICLE_FOLDER, "Fuzz");
    if (particles) {
        ParticleProfiles.AddFirst(particles);
        for (int i = 0; i < 8; ++i) particles->Spawn(400, 300, float(i * 45), i * 30);
    }
    if (const TEmitterProfilePtr emitters = TEmitterProfile::Load(EMITTER_FOLDER, "Fuzz")) {
        emitters->Spawn(400, 300, 0, 0, 0, true);
        emitters->Spawn(100, 700, 90, 45, 0, true);
    }
    for (int frame = 0; frame < 60 && !FUZZ_READ_ONLY; ++frame)
        if (!FuzzFrame(25)) break;
    if (particles) ParticleProfiles.Remove(particles);
    return 0;
}
