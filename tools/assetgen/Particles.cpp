// Particle pictures: every particle profile folder gets its sprite ("Main.png", white or grey
// so the gradient colours it) and its colour-over-life strip ("Gradient.png", 256 wide;
// the game reads the top row from birth at the left to death at the right).
#include "AssetGen.h"

#include <vector>

namespace assetgen {

namespace {

// Each profile picks one of these shapes. Star shares its case in Sprite with default, so a value
// without its own case is drawn as the star.
enum class TSprite { Glow, Puff, Spark, Flame, Flake, Star, Ring, Shade };

// Builds the sprite for one kind on a canvas sized for it, from 12 to 64 pixels square. Only Puff
// and Shade read 'seed', through their Fbm noise, so every other kind comes out identical whatever
// the seed.
TCanvas Sprite(TSprite kind, uint32_t seed) {
    switch (kind) {
    case TSprite::Glow: {
        TCanvas c(64, 64);
        c.Glow(32, 32, 32, Rgb(255, 255, 255), 2.2f);
        return c;
    }
    case TSprite::Puff: {
        // A soft blob with a ragged, noisy body, like a wisp of fire or smoke.
        TCanvas c(32, 32);
        c.Shade(0, 0, 31, 31, [&](float x, float y) {
            // dx and dy are the offset from the centre divided by the 16-pixel radius, so d is 0
            // at the centre and 1 at the middle of each edge. The corners exceed 1 and get no
            // alpha.
            const float dx = (x - 16) / 16, dy = (y - 16) / 16;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float n = Fbm(x / 7.f, y / 7.f, seed, 4);
            // (1 - d) * 1.6 stays clamped at 1 for d up to 0.375, which gives a solid core, and
            // falls to 0 at d = 1. The noise factor then thins or thickens this unevenly, which
            // makes the edge ragged.
            const float a = Clamp01((1 - d) * 1.6f) * (0.45f + 0.75f * n);
            // Squaring the alpha and scaling by 1.4 makes the fringe fall off faster than the
            // core: a = 0.5 becomes 0.35, while a = 0.9 gives 1.13 and clamps to 1.
            return TColor{1, 1, 1, Clamp01(a * a * 1.4f)};
        });
        return c;
    }
    case TSprite::Spark: {
        TCanvas c(12, 12);
        c.Glow(6, 6, 6, Rgb(255, 255, 255), 1.5f);
        // The solid core of radius 1.6 is drawn after the glow, so the centre ends up full white
        // over the soft halo.
        c.FillCircle(6, 6, 1.6f, Solid(Rgb(255, 255, 255)));
        return c;
    }
    case TSprite::Flame: {
        TCanvas c(24, 24);
        c.Shade(0, 0, 23, 23, [](float x, float y) {
            // Dividing x by 7 and y by 11 turns the shape into an upright ellipse, 14 pixels wide
            // and 22 tall, inside the 24-pixel square.
            const float dx = (x - 12) / 7, dy = (y - 12) / 11;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The power 1.5 sharpens the falloff towards the rim, and the factor 1.3 lets the
            // middle saturate. At d = 0.1 the value is 0.9^1.5 * 1.3 ≈ 1.11, which clamps to 1.
            return TColor{1, 1, 1, Clamp01(std::pow(Clamp01(1 - d), 1.5f) * 1.3f)};
        });
        return c;
    }
    case TSprite::Flake: {
        TCanvas c(16, 16);
        // Three strokes through the centre at 0, 60 and 120 degrees, each 13 pixels long, give six
        // arms.
        for (int k = 0; k < 3; ++k) {
            const float a = k * PI / 3;
            c.Line(8 - 6.5f * std::sin(a), 8 - 6.5f * std::cos(a), 8 + 6.5f * std::sin(a),
                   8 + 6.5f * std::cos(a), 1.3f, Solid(Rgb(255, 255, 255)));
        }
        c.Glow(8, 8, 8, Rgb(255, 255, 255, 0.6f));
        return c;
    }
    case TSprite::Ring: {
        // A thin glowing ring: a shock wave when it grows.
        TCanvas c(48, 48);
        c.Shade(0, 0, 47, 47, [](float x, float y) {
            const float d = std::sqrt((x - 24) * (x - 24) + (y - 24) * (y - 24));
            // A Gaussian bump centred on radius 19 with width 2.5 draws the ring. The second term
            // adds a faint fill that is 0.15 at the centre and gone by radius 20. At d = 19 the
            // bump is 1; at d = 14 it is exp(-4) ≈ 0.02, so there the fill (0.045) dominates.
            return TColor{1, 1, 1, Clamp01(std::exp(-std::pow((d - 19) / 2.5f, 2.f)) + 0.15f * Clamp01(1 - d / 20))};
        });
        return c;
    }
    case TSprite::Shade: {
        // For the darkening (multiplying) blend: white, which changes nothing, outside a
        // grey cloud that darkens what lies under it. Opaque everywhere.
        TCanvas c(32, 32);
        c.Shade(0, 0, 31, 31, [&](float x, float y) {
            const float dx = (x - 16) / 16, dy = (y - 16) / 16;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float n = Fbm(x / 7.f, y / 7.f, seed, 4);
            const float dark = Clamp01((1 - d) * 1.5f) * (0.5f + 0.6f * n);
            // dark is clamped to at most 1, so v stays between 0.25 and 1. It is pure white where
            // the cloud has thinned out and never drops below quarter brightness.
            const float v = 1 - 0.75f * Clamp01(dark);
            return TColor{v, v, v, 1};
        });
        return c;
    }
    case TSprite::Star:
    default: {
        TCanvas c(16, 16);
        c.Glow(8, 8, 8, Rgb(255, 255, 255, 0.7f), 2.f);
        c.FillCircle(8, 8, 1.5f, Solid(Rgb(255, 255, 255)));
        auto fade = [](float x, float y) {
            const float d = std::max(std::fabs(x - 8), std::fabs(y - 8)) / 8;
            return Rgb(255, 255, 255, std::pow(Clamp01(1 - d), 1.5f));
        };
        // Two additive 1-pixel lines form a cross. fade uses the larger of the x and y distances,
        // so each arm reaches zero alpha at the canvas border, where d = 1.
        c.Line(0, 8, 16, 8, 1, fade, TBlend::Add);
        c.Line(8, 0, 8, 16, 1, fade, TBlend::Add);
        return c;
    }
    }
}

// One gradient key: the position t along the particle's life, from 0 to 1, and the colour at that
// point. Gradient expects the stops in ascending t.
struct TStop {
    float t;
    TColor c;
};

// Bakes the stops into a 256 x 8 strip whose 8 rows are all the same. Column x maps to t = x /
// 255, so column 0 is birth (t = 0) and column 255 is death (t = 1). At least one stop is
// required, because front() is read.
TCanvas Gradient(const std::vector<TStop>& stops) {
    TCanvas c(256, 8);
    for (int x = 0; x < 256; ++x) {
        const float t = x / 255.f;
        // Before the first stop's t the first colour applies. This value also stays whenever no
        // pair of stops brackets t.
        TColor col = stops.front().c;
        for (size_t i = 0; i + 1 < stops.size(); ++i)
            if (t >= stops[i].t && t <= stops[i + 1].t) {
                col = Mix(stops[i].c, stops[i + 1].c,
                          (t - stops[i].t) / std::max(1e-6f, stops[i + 1].t - stops[i].t));
                break;
            }
        // Past the last stop, the last colour holds.
        if (t > stops.back().t) col = stops.back().c;
        for (int y = 0; y < 8; ++y) c.Plot(x, y, col, 1, TBlend::Replace);
    }
    return c;
}

// The look of one particle profile: the suffix of its folder name, its sprite kind and its
// colour-over-life stops.
struct TProfileLook {
    const char* name;
    TSprite sprite;
    std::vector<TStop> gradient;
};

// The profiles in output order. This order also decides which seed each sprite receives in
// MakeParticles. Most gradients end at alpha 0, so those particles vanish at death.
std::vector<TProfileLook> Profiles() {
    return {
        {"Dust",
         TSprite::Star,
         {{0, WithAlpha(Rgb(160, 200, 255), 0)},
          {0.15f, Rgb(210, 230, 255, 0.9f)},
          {0.6f, Rgb(190, 160, 255, 0.6f)},
          {1, WithAlpha(Rgb(120, 100, 255), 0)}}},
        {"ExpFire",
         TSprite::Puff,
         {{0, Rgb(255, 235, 170, 0.75f)},
          {0.12f, Rgb(255, 170, 60, 0.8f)},
          {0.4f, Rgb(230, 85, 25, 0.6f)},
          {0.7f, Rgb(120, 35, 18, 0.3f)},
          {1, WithAlpha(Rgb(60, 20, 20), 0)}}},
        {"ExpSmoke",
         TSprite::Puff,
         {{0, WithAlpha(Rgb(110, 100, 95), 0)},
          {0.2f, Rgb(90, 84, 80, 0.45f)},
          {0.6f, Rgb(60, 58, 60, 0.3f)},
          {1, WithAlpha(Rgb(40, 40, 44), 0)}}},
        {"Spark",
         TSprite::Spark,
         {{0, Rgb(255, 255, 255)},
          {0.3f, Rgb(255, 230, 120)},
          {0.7f, Rgb(255, 130, 40, 0.8f)},
          {1, WithAlpha(Rgb(200, 40, 20), 0)}}},
        {"Flash",
         TSprite::Glow,
         {{0, Rgb(255, 255, 255)}, {0.3f, Rgb(200, 225, 255, 0.7f)}, {1, WithAlpha(Rgb(120, 160, 255), 0)}}},
        {"ImpactSpark",
         TSprite::Spark,
         {{0, Rgb(255, 255, 255)}, {0.4f, Rgb(200, 240, 255)}, {1, WithAlpha(Rgb(255, 140, 40), 0)}}},
        {"RockDust",
         TSprite::Puff,
         {{0, Rgb(200, 180, 150, 0.8f)},
          {0.4f, Rgb(140, 120, 100, 0.5f)},
          {1, WithAlpha(Rgb(90, 80, 70), 0)}}},
        {"Fire",
         TSprite::Puff,
         {{0, Rgb(255, 190, 80, 0.9f)},
          {0.2f, Rgb(200, 70, 30, 0.75f)},
          {0.5f, Rgb(80, 70, 70, 0.5f)},
          {1, WithAlpha(Rgb(50, 50, 54), 0)}}},
        {"PlasmaFire",
         TSprite::Flame,
         {{0, Rgb(255, 255, 255)},
          {0.2f, Rgb(180, 255, 120)},
          {0.55f, Rgb(120, 60, 255, 0.8f)},
          {1, WithAlpha(Rgb(80, 20, 160), 0)}}},
        {"Frost",
         TSprite::Flake,
         {{0, Rgb(255, 255, 255)},
          {0.3f, Rgb(160, 240, 255)},
          {0.7f, Rgb(60, 150, 255, 0.7f)},
          {1, WithAlpha(Rgb(40, 80, 200), 0)}}},
        {"EngineFly",
         TSprite::Flame,
         {{0, Rgb(255, 255, 255)},
          {0.25f, Rgb(140, 220, 255)},
          {0.6f, Rgb(40, 110, 255, 0.7f)},
          {1, WithAlpha(Rgb(20, 40, 200), 0)}}},
        {"EngineFalcon",
         TSprite::Flame,
         {{0, Rgb(255, 255, 230)},
          {0.25f, Rgb(255, 200, 90)},
          {0.6f, Rgb(255, 100, 30, 0.7f)},
          {1, WithAlpha(Rgb(180, 30, 20), 0)}}},
        {"EngineBastion",
         TSprite::Flame,
         {{0, Rgb(240, 255, 240)},
          {0.25f, Rgb(150, 255, 130)},
          {0.6f, Rgb(40, 200, 90, 0.7f)},
          {1, WithAlpha(Rgb(20, 120, 60), 0)}}},
        {"TrailMG", TSprite::Spark, {{0, Rgb(255, 230, 140, 0.8f)}, {1, WithAlpha(Rgb(255, 120, 30), 0)}}},
        {"TrailLaser",
         TSprite::Glow,
         {{0, Rgb(200, 240, 255, 0.8f)},
          {0.5f, Rgb(60, 160, 255, 0.5f)},
          {1, WithAlpha(Rgb(20, 60, 255), 0)}}},
        {"TrailPlasma",
         TSprite::Puff,
         {{0, Rgb(200, 255, 180, 0.9f)},
          {0.4f, Rgb(60, 220, 80, 0.6f)},
          {1, WithAlpha(Rgb(20, 120, 40), 0)}}},
        {"TrailRocket",
         TSprite::Puff,
         {{0, Rgb(255, 240, 180)},
          {0.08f, Rgb(255, 150, 50, 0.85f)},
          {0.25f, Rgb(130, 125, 120, 0.45f)},
          {1, WithAlpha(Rgb(90, 90, 95), 0)}}},
        {"TrailEnemy", TSprite::Spark, {{0, Rgb(255, 160, 100, 0.8f)}, {1, WithAlpha(Rgb(255, 40, 20), 0)}}},
        {"EngineWasp",
         TSprite::Flame,
         {{0, Rgb(255, 255, 255)},
          {0.25f, Rgb(120, 255, 230)},
          {0.6f, Rgb(40, 200, 200, 0.7f)},
          {1, WithAlpha(Rgb(20, 100, 140), 0)}}},
        {"EngineNova",
         TSprite::Flame,
         {{0, Rgb(255, 255, 240)},
          {0.25f, Rgb(255, 230, 140)},
          {0.6f, Rgb(255, 170, 60, 0.7f)},
          {1, WithAlpha(Rgb(200, 80, 30), 0)}}},
        {"TrailSpread", TSprite::Spark, {{0, Rgb(255, 210, 120, 0.8f)}, {1, WithAlpha(Rgb(230, 90, 20), 0)}}},
        {"TrailIon",
         TSprite::Glow,
         {{0, Rgb(240, 220, 255, 0.8f)},
          {0.5f, Rgb(170, 100, 255, 0.5f)},
          {1, WithAlpha(Rgb(80, 30, 200), 0)}}},
        {"IonSpark",
         TSprite::Spark,
         {{0, Rgb(255, 255, 255)},
          {0.3f, Rgb(210, 170, 255)},
          {0.7f, Rgb(150, 80, 255, 0.8f)},
          {1, WithAlpha(Rgb(60, 20, 160), 0)}}},
        {"TrailRail",
         TSprite::Glow,
         {{0, Rgb(230, 250, 255, 0.9f)},
          {0.4f, Rgb(120, 220, 255, 0.5f)},
          {1, WithAlpha(Rgb(40, 120, 255), 0)}}},
        {"TrailHelix",
         TSprite::Puff,
         {{0, Rgb(220, 255, 250, 0.9f)},
          {0.4f, Rgb(90, 240, 220, 0.6f)},
          {0.7f, Rgb(150, 110, 255, 0.4f)},
          {1, WithAlpha(Rgb(80, 40, 200), 0)}}},
        {"TrailGold", TSprite::Star, {{0, Rgb(255, 250, 200)}, {0.5f, Rgb(255, 200, 60, 0.8f)}, {1, WithAlpha(Rgb(200, 120, 20), 0)}}},
        {"TrailBeam",
         TSprite::Glow,
         {{0, Rgb(255, 220, 230, 0.9f)},
          {0.4f, Rgb(255, 60, 100, 0.6f)},
          {1, WithAlpha(Rgb(160, 20, 60), 0)}}},
        // Multiplied onto the screen: any colour but white would tint the whole square, so
        // the cloud darkens through its sprite alone and fades by shrinking.
        {"Soot", TSprite::Shade, {{0, Rgb(255, 255, 255)}, {1, Rgb(255, 255, 255)}}},
        {"Shock",
         TSprite::Ring,
         {{0, Rgb(255, 255, 255)}, {0.3f, Rgb(170, 210, 255, 0.7f)}, {1, WithAlpha(Rgb(80, 120, 255), 0)}}},
        {"IceShard",
         TSprite::Flake,
         {{0, Rgb(255, 255, 255)},
          {0.3f, Rgb(200, 240, 255)},
          {0.7f, Rgb(120, 190, 255, 0.7f)},
          {1, WithAlpha(Rgb(60, 120, 220), 0)}}},
        {"TrailPlasmaRed",
         TSprite::Puff,
         {{0, Rgb(255, 200, 240, 0.9f)},
          {0.4f, Rgb(240, 60, 200, 0.6f)},
          {1, WithAlpha(Rgb(120, 20, 120), 0)}}},
    };
}

} // namespace

void MakeParticles(TAssets& out) {
    // Seeds count up from 1001, one per profile whether or not its sprite uses the seed. Runs are
    // therefore reproducible, but inserting or reordering a profile changes the noise of every
    // later Puff or Shade sprite.
    uint32_t seed = 1001;
    for (const TProfileLook& p : Profiles()) {
        const std::string dir = std::string("Data\\NexoParticle\\ParticleProfile.") + p.name + "\\";
        out.Picture(dir + "Main.png", Sprite(p.sprite, seed++));
        out.Picture(dir + "Gradient.png", Gradient(p.gradient));
    }
}

} // namespace assetgen
