/*
 * Splits a comma-separated list and starts one registered emitter per name at one point, looking
 * each name up among the loaded emitter profiles.
 */
#include "particles/Explosions.h"

#include "particles/ParticleEngine.h"
#include "platform/Diagnostics.h"

void SpawnEffects(const std::string& list, float x, float y, float direction) {
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t comma = list.find(',', start);
        // The last name runs to the end of the text; a trailing comma adds no empty name.
        if (comma == std::string::npos) comma = list.size();
        const std::string name = list.substr(start, comma - start);
        start = comma + 1;
        if (const TEmitterProfilePtr profile = FindEmitterProfile(name))
            profile->Spawn(x, y, direction, 0, 0, true);
        else
            DebugLog("Explosion konnte nicht erstellt werden: " + name);
    }
}
