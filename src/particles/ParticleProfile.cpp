/*
 * Reads particle profiles from their folders, starts particles from them, and moves, ages, colours
 * and draws each live particle once a frame. Load reads Ini.txt by line position, then Main.png
 * and Gradient.png. Spawn draws start values from the profile's ranges and adds the particle to
 * ParticleList. Update moves it by the game clock and takes its scale and colour from its age
 * fraction t.
 */
#include "particles/ParticleProfile.h"

#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "particles/ParticleEngine.h"
#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/ImageFiles.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <algorithm>
#include <cassert>
#include <cmath>

TFloatRange ReadFloatRange(const std::string& value) {
    // For "2.5:4", Instr finds the ":" at 4 and Mid from 5 gives "4"; with no ":", Instr gives 0
    // and Mid from 1 gives the whole text, so min equals max.
    return {TextToFloat(value), TextToFloat(Mid(value, Instr(value, ":") + 1))};
}

TIntRange ReadIntRange(const std::string& value) {
    return {TextToInt(value), TextToInt(Mid(value, Instr(value, ":") + 1))};
}

std::string LineValue(const std::string& line) {
    return Mid(line, Instr(line, "=") + 1);
}

int32_t GameMsSince(int32_t stamp) {
    // Subtracting as unsigned keeps the result right across the wrap of the low 32 bits: a stamp
    // of 2147483600 and a clock wrapped to -2147483596 give 100.
    return static_cast<int32_t>(static_cast<uint32_t>(GameTime) - static_cast<uint32_t>(stamp));
}

// --- particles -----------------------------------------------------------------------------

bool TParticle::Update() {
    // Positions are worked out in double precision and kept as float.
    x = static_cast<float>(x + SinDeg(direction) * speed * GameDelta);
    y = static_cast<float>(y - CosDeg(direction) * speed * GameDelta);
    rotation = std::fmod(rotation + spin * GameFrameMs, 360.0f);
    direction = std::fmod(direction + turn * GameFrameMs, 360.0f);

    // A particle without a positive life has nothing to live through; it goes at once
    // instead of dividing by zero or (with a negative life) living for ever.
    if (life <= 0) return true;
    // A life of 500 ms with 250 ms since birth gives t = 0.5.
    const float t = static_cast<float>(GameMsSince(birth)) / static_cast<float>(life);
    // At exactly t = 1 the particle is still drawn one more time.
    if (t > 1) return true;

    // Start 2 and end 0 at t = 0.5 give s = 1, which is then multiplied by ScaleX and ScaleY like
    // the position.
    const float s = (1 - t) * startScale + t * endScale;
    SetScale(s * ScaleX, s * ScaleY);
    SetBlend(profile->blend);
    SetRotation(rotation);
    profile->ApplyColour(t);
    DrawImage(profile->image, x * ScaleX, y * ScaleY, 0);
    return false;
}

void TParticle::Advance(int32_t offsetMs) {
    const int32_t dt =
        static_cast<int32_t>(static_cast<uint32_t>(Millisecs()) - static_cast<uint32_t>(offsetMs) -
                             static_cast<uint32_t>(LastFrameTime));
    const int32_t whole = FloatToInt(dt / 1000.0f * GameSpeed); // whole seconds only
    const int32_t ms = FloatToInt(static_cast<float>(dt) * GameSpeed);
    // Speed is per second, so the position moves by the seconds count, while turn and spin, which
    // are per ms, use the millisecond count.
    x = static_cast<float>(x + SinDeg(direction) * speed * whole);
    y = static_cast<float>(y - CosDeg(direction) * speed * whole);
    rotation += spin * static_cast<float>(ms);
    direction += turn * static_cast<float>(ms);
}

// --- profiles ------------------------------------------------------------------------------

std::shared_ptr<TParticleProfile> TParticleProfile::Load(const std::string& folder, const std::string& name) {
    const TStreamPtr ini = OpenRead(folder + "Ini.txt");
    if (!ini) {
        DebugLog("Particle profile without Ini.txt skipped: " + folder);
        return nullptr;
    }
    auto profile = std::make_shared<TParticleProfile>();
    profile->name = name;
    // Lines are taken in this fixed order; their keys are never compared.
    auto value = [&ini] { return LineValue(ini->ReadLine()); };
    profile->speedRange = ReadFloatRange(value());
    profile->turnRange = ReadFloatRange(value());
    profile->spinRange = ReadFloatRange(value());
    profile->lifeRange = ReadIntRange(value());
    profile->startScaleRange = ReadFloatRange(value());
    profile->endScaleRange = ReadFloatRange(value());
    profile->blend = static_cast<uint8_t>(TextToInt(value()));
    ini->Close();

    profile->image = LoadImage(folder + "Main.png");
    if (!profile->image) {
        DebugLog("Particle profile without a readable Main.png skipped: " + folder);
        return nullptr;
    }
    MidHandleImage(profile->image);

    // The gradient is only ever read, never drawn: decoded once into the colour table.
    TPixels gradient;
    if (!DecodeImageFile(folder + "Gradient.png", gradient)) {
        DebugLog("Particle profile without a readable Gradient.png skipped: " + folder);
        return nullptr;
    }
    profile->SetGradient(gradient.rgba.data(), gradient.width);
    return profile;
}

void TParticleProfile::SetGradient(const uint8_t* rgba, int width) {
    for (int column = 0; column < static_cast<int>(gradient.size()); ++column) {
        // Only the first row is read. A gradient 100 pixels wide gives columns 99 to 255 the
        // colour of pixel 99, and a width of 0 or less reads pixel 0 for every column.
        const uint8_t* pixel = rgba + static_cast<size_t>(std::min(column, std::max(width, 1) - 1)) * 4;
        gradient[column] = {pixel[0], pixel[1], pixel[2], pixel[3] / 255.0f};
    }
}

TParticleProfile::~TParticleProfile() {
    // Empty is tested first, so the walk runs only while particles live.
    assert(ParticleList.Empty() || !ParticleList.Holds(this));
}

TParticle* TParticleProfile::Spawn(float x, float y, float direction, int32_t rotation) const {
    if (ParticleList.Full()) return nullptr;
    TParticle particle;
    particle.x = x;
    particle.y = y;
    particle.direction = direction;
    particle.rotation = static_cast<float>(rotation);
    particle.speed = Rnd(speedRange.min, speedRange.max);
    // Any nonzero spin maximum replaces the given rotation with Rand(1, 360), so an emitter's
    // angle only reaches particles whose spin maximum is 0.
    if (spinRange.max != 0) particle.rotation = static_cast<float>(Rand(1, 360));
    particle.turn = Rnd(turnRange.min, turnRange.max);
    particle.spin = Rnd(spinRange.min, spinRange.max);
    particle.birth = static_cast<int32_t>(GameTime);
    particle.life = Rand(lifeRange.min, lifeRange.max);
    particle.startScale = Rnd(startScaleRange.min, startScaleRange.max);
    particle.endScale = Rnd(endScaleRange.min, endScaleRange.max);
    particle.profile = this;
    return ParticleList.AddFirst(particle);
}

void TParticleProfile::ApplyColour(float t) const {
    // Computed in float on purpose: ceil(0.2f * 255) is column 51, not 52. The column is
    // kept in 8 bits, so a t a little outside 0..1 wraps around instead of reading past
    // the table.
    const float column = std::ceil(t * 255.0f);
    const bool representable = column > -2147483648.0f && column < 2147483648.0f; // false for NaN
    // At t = 0.5, ceil(127.5) gives column 128; at t = 1.002 the column is 256, which & 0xFF turns
    // into 0.
    const TColour& colour = gradient[representable ? static_cast<int32_t>(column) & 0xFF : 0];
    SetColor(colour.red, colour.green, colour.blue);
    SetAlpha(colour.alpha);
}
