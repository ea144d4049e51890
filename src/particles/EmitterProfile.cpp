#include "particles/EmitterProfile.h"

#include "app/GameClock.h"
#include "particles/ParticleEngine.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <cmath>

namespace {

constexpr int MAX_EMISSIONS_PER_FRAME = 10;

int32_t LowGameTime() {
    return static_cast<int32_t>(GameTime);
}

} // namespace

// --- emitters ------------------------------------------------------------------------------

bool TEmitter::Update() {
    x = static_cast<float>(x + SinDeg(direction) * speed * GameDelta);
    y = static_cast<float>(y - CosDeg(direction) * speed * GameDelta);
    direction = std::fmod(direction + turn * GameFrameMs, 360.0f);
    angle = std::fmod(angle + spin * GameFrameMs, 360.0f);

    // Whole intervals since the last emission; the rest of an interval is dropped, and a
    // long frame (a stall, the first frame after loading) emits no more than a burst.
    // Rates above 1000 give an interval of 0: the burst limit then holds every frame.
    int emissions = 0;
    if (rate != 0) {
        const double intervals =
            std::fabs(std::floor(GameMsSince(lastEmission) / static_cast<double>(interval)));
        if (intervals >= MAX_EMISSIONS_PER_FRAME)
            emissions = MAX_EMISSIONS_PER_FRAME;
        else if (intervals >= 1)
            emissions = static_cast<int>(intervals); // NaN (0 / 0) emits nothing
    }
    if (emissions > 0 && profile) {
        for (int k = emissions - 1; k >= 0; --k) {
            if (profile->particleProfile) {
                // An angle gone NaN (a spread or spin of "nan" in the profile) starts
                // the particle unturned.
                if (TParticle* particle = profile->particleProfile->Spawn(x, y, direction, FloatToInt(angle)))
                    particle->Advance(FloatToInt(static_cast<float>(k) * interval));
            }
            if (profile->emitterProfile) profile->emitterProfile->Spawn(x, y, direction, angle, speed, true);
        }
        lastEmission = LowGameTime();
    }

    if (life > 0 && GameMsSince(birth) > life) {
        finished = true;
        return true;
    }
    return false;
}

// --- profiles ------------------------------------------------------------------------------

std::shared_ptr<TEmitterProfile> TEmitterProfile::Load(const std::string& folder, const std::string& name) {
    const TStreamPtr ini = OpenRead(folder + "Ini.txt");
    if (!ini) {
        DebugLog("Emitter profile without Ini.txt skipped: " + folder);
        return nullptr;
    }
    auto profile = std::make_shared<TEmitterProfile>();
    profile->name = name;
    auto value = [&ini] { return LineValue(ini->ReadLine()); };
    profile->radius = TextToFloat(value());
    profile->speedRange = ReadFloatRange(value());
    profile->directionSpread = TextToFloat(value());
    profile->turnRange = ReadFloatRange(value());
    profile->angleSpread = TextToFloat(value());
    profile->spinRange = ReadFloatRange(value());
    profile->lifeRange = ReadIntRange(value());
    profile->rateRange = ReadIntRange(value());

    // The emission lines follow in any number; a later line of a kind replaces the earlier
    // one, also when it names nothing that is loaded.
    do {
        const std::string line = ini->ReadLine();
        const std::string named = LineValue(line);
        if (Instr(line, "EmissionPP") > 0) {
            profile->particleProfile = FindParticleProfile(named);
            if (!profile->particleProfile)
                DebugLog("Emitter profile " + name + ": no particle profile named " + named);
        } else if (Instr(line, "EmissionEP") > 0) {
            profile->emitterProfile = FindEmitterProfile(named);
            if (!profile->emitterProfile)
                DebugLog("Emitter profile " + name + ": no emitter profile loaded before it named " + named);
        }
    } while (!ini->Eof());
    ini->Close();
    return profile;
}

TEmitterPtr TEmitterProfile::Spawn(float x, float y, float direction, float angle, float /*extra*/,
                                   bool registered) const {
    if (registered && EmitterList.Count() >= MAX_LIVE_EMITTERS) return nullptr;
    auto emitter = std::make_shared<TEmitter>();
    emitter->x = x;
    emitter->y = y;
    if (radius != 0) {
        const int32_t r = FloatToInt(Rnd(0, radius));
        const int32_t a = FloatToInt(Rnd(0, 360));
        emitter->x = static_cast<float>(x + r * SinDeg(a));
        emitter->y = static_cast<float>(y + r * CosDeg(a));
    }
    emitter->speed = static_cast<float>(Rand(FloatToInt(speedRange.min), FloatToInt(speedRange.max)));
    emitter->direction = std::fmod(direction + Rnd(0, 360) * directionSpread, 360.0f);
    emitter->turn = Rnd(turnRange.min, turnRange.max);
    emitter->angle = std::fmod(angle + Rnd(0, 360) * angleSpread, 360.0f);
    emitter->spin = Rnd(spinRange.min, spinRange.max);
    emitter->birth = LowGameTime();
    emitter->life = Rand(lifeRange.min, lifeRange.max);
    emitter->rate = Rand(rateRange.min, rateRange.max);
    // A rate of 0 emits nothing (see Update) rather than dividing by zero.
    emitter->interval = emitter->rate != 0 ? static_cast<float>(1000 / emitter->rate) : 0.0f;
    emitter->lastEmission = LowGameTime();
    emitter->finished = false;
    emitter->profile = weak_from_this().lock();
    if (registered) EmitterList.AddFirst(emitter);
    return emitter;
}
