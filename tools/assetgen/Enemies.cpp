// Enemy pictures (folder Gfx\Enemy). Enemies fly down the screen, so their noses point
// down; they are designed nose-up like the player ships and flipped, while the light stays
// at the upper left so both sides are lit alike.
#include "AssetGen.h"

namespace assetgen {

namespace {

// Design points on a grid of the given size, flipped vertically and scaled by s.
struct TGrid {
    float s, height; // height of the design grid
    TPolygon operator()(std::initializer_list<TPoint> pts) const {
        TPolygon out;
        for (TPoint p : pts) out.push_back({p.x * s, (height - p.y) * s});
        return out;
    }
    float X(float x) const { return x * s; }
    float Y(float y) const { return (height - y) * s; }
};

void Pair(THull& h, const TPolygon& right, float cx, float bevel, float height, const TPaint& paint,
          float gloss = 0.5f) {
    h.AddPart(right, bevel, height, paint, gloss);
    h.AddPart(MirrorX(right, cx), bevel, height, paint, gloss);
}

TCanvas Drone(int size) {
    const float s = size / 64.f;
    const TGrid g{s, 64};
    THull h(size, size);
    const TPaint shell = Metal(Rgb(120, 70, 150), 41, 5 * s);
    const TPaint dark = Metal(Rgb(60, 44, 80), 42, 4 * s);
    // Three swept blades around a domed core; drones spin, so they read the same any way up.
    for (int k = 0; k < 3; ++k) {
        const float a = k * 120.f * PI / 180.f;
        auto rot = [&](float x, float y) {
            const float dx = x - 32, dy = y - 32;
            return TPoint{(32 + dx * std::cos(a) - dy * std::sin(a)) * s,
                          (32 + dx * std::sin(a) + dy * std::cos(a)) * s};
        };
        h.AddPart({rot(25, 30), rot(33, 3), rot(40, 3), rot(45, 10), rot(41, 30), rot(32, 38)}, 2.5f * s,
                  3.5f * s, dark, 0.5f);
        h.Emit(rot(40, 6).x, rot(40, 6).y, 2.5f * s, Rgb(255, 80, 60, 1));
    }
    h.AddEllipsePart(32 * s, 32 * s, 14 * s, 14 * s, 9 * s, shell, 0.7f);
    h.AddEllipsePart(32 * s, 32 * s, 6.5f * s, 6.5f * s, 11 * s, Solid(Rgb(60, 10, 20)), 1.0f);
    h.Groove(g.X(22), 32 * s, g.X(42), 32 * s, 0.3f * s);
    h.Emit(32 * s, 32 * s, 7 * s, Rgb(255, 40, 40, 0.9f));
    h.Emit(32 * s, 32 * s, 2.5f * s, Rgb(255, 220, 200, 1));
    return h.Render(0);
}

TCanvas Jet(int size) {
    const float s = size / 64.f;
    const TGrid g{s, 64};
    const float cx = 32 * s;
    THull h(size, size);
    const TPaint red = Metal(Rgb(160, 34, 42), 51, 6 * s);
    const TPaint dark = Metal(Rgb(58, 58, 68), 52, 5 * s);
    const TPaint yellow = Solid(Rgb(240, 190, 40));
    // Forward-swept wings with dark roots.
    Pair(h, g({{35, 36}, {55, 25}, {60, 27}, {53, 40}, {36, 47}}), cx, 2.5f * s, 2.5f * s, red, 0.5f);
    Pair(h, g({{35, 48}, {44, 56}, {43, 60}, {35, 57}}), cx, 1.5f * s, 3.5f * s, dark);
    h.AddPart(Mirror(g({{32, 3}, {34.5f, 10}, {36.5f, 22}, {37, 38}, {36, 52}, {34, 59}, {32, 60}}), cx),
              4 * s, 6.5f * s, dark, 0.6f);
    h.PaintPolygon(Mirror(g({{32, 3}, {34.5f, 10}, {35, 14}, {32, 14}}), cx), red, 0.6f);
    h.PaintPolygon(g({{52, 30}, {57, 27.5f}, {58.5f, 28.5f}, {54, 33}}), yellow, 0.6f);
    h.PaintPolygon(MirrorX(g({{52, 30}, {57, 27.5f}, {58.5f, 28.5f}, {54, 33}}), cx), yellow, 0.6f);
    h.AddEllipsePart(cx, g.Y(22), 3 * s, 6 * s, 8.5f * s, Solid(Rgb(255, 150, 40)), 1.0f);
    h.Groove(g.X(28), g.Y(34), g.X(36), g.Y(34), 0.5f * s);
    h.Groove(g.X(40), g.Y(38), g.X(52), g.Y(31), 0.4f * s);
    h.Groove(g.X(24), g.Y(38), g.X(12), g.Y(31), 0.4f * s);
    h.Emit(cx, g.Y(22), 3.5f * s, Rgb(255, 120, 20, 0.5f));
    for (float x : {29.f, 35.f}) {
        h.Emit(g.X(x), g.Y(60), 3.6f * s, Rgb(255, 90, 40, 0.9f));
        h.Emit(g.X(x), g.Y(59.5f), 1.5f * s, Rgb(255, 230, 200, 1));
    }
    return h.Render(0);
}

TCanvas Cruiser(int size) {
    const float s = size / 64.f;
    const TGrid g{s, 64};
    const float cx = 32 * s;
    THull h(size, size);
    const TPaint steel = Metal(Rgb(92, 98, 116), 61, 5 * s, 0.12f);
    const TPaint dark = Metal(Rgb(56, 58, 70), 62, 4 * s);
    const TPaint red = Metal(Rgb(190, 40, 40), 63, 5 * s, 0.05f);
    Pair(h, g({{44, 26}, {57, 32}, {60, 46}, {55, 56}, {47, 54}}), cx, 3 * s, 4.5f * s, dark, 0.4f);
    h.AddPart(Mirror(g({{32, 2}, {38, 6}, {42, 14}, {46, 30}, {49, 44}, {47, 56}, {40, 62}, {32, 63}}), cx),
              5 * s, 7 * s, steel, 0.5f);
    h.AddPart(Mirror(g({{32, 8}, {35, 10}, {37, 24}, {37, 50}, {34, 56}, {32, 56}}), cx), 2 * s, 9 * s, steel,
              0.6f);
    h.PaintPolygon(g({{41, 12}, {44, 20}, {44.5f, 23}, {42, 16}}), red, 0.6f);
    h.PaintPolygon(MirrorX(g({{41, 12}, {44, 20}, {44.5f, 23}, {42, 16}}), cx), red, 0.6f);
    for (float y : {14.f, 20.f})
        h.PaintPolygon(Mirror(g({{32, y}, {37, y}, {37, y + 2}, {32, y + 2}}), cx), red, 0.6f);
    for (float x : {41.f, 23.f}) {
        h.AddEllipsePart(g.X(x), g.Y(34), 3.5f * s, 3.5f * s, 9.5f * s, dark, 0.7f);
        h.AddEllipsePart(g.X(x), g.Y(34), 1.4f * s, 1.4f * s, 10.5f * s, Solid(Rgb(40, 40, 50)), 0.9f);
    }
    for (float x : {54.f, 10.f}) h.AddEllipsePart(g.X(x), g.Y(44), 3 * s, 3 * s, 7 * s, dark, 0.7f);
    h.AddEllipsePart(cx, g.Y(44), 4 * s, 5 * s, 11 * s, Solid(Rgb(255, 60, 60)), 1.0f);
    for (float y : {30.f, 38.f, 50.f}) h.Groove(g.X(37), g.Y(y), g.X(46), g.Y(y), 0.5f * s);
    h.Groove(g.X(27), g.Y(30), g.X(18), g.Y(30), 0.5f * s);
    h.Groove(g.X(27), g.Y(38), g.X(18), g.Y(38), 0.5f * s);
    h.Emit(cx, g.Y(44), 5 * s, Rgb(255, 60, 40, 0.6f));
    for (float x : {26.f, 32.f, 38.f}) {
        h.Emit(g.X(x), g.Y(62.5f), 3.5f * s, Rgb(255, 110, 50, 0.9f));
        h.Emit(g.X(x), g.Y(62), 1.4f * s, Rgb(255, 230, 200, 1));
    }
    for (float x : {57.f, 7.f}) h.Emit(g.X(x), g.Y(50), 1.6f * s, Rgb(255, 200, 60, 1));
    return h.Render(0);
}

TCanvas Asteroid(int size, uint32_t seed) {
    const float s = size / 64.f;
    THull h(size, size);
    TRng rng(seed);
    TPolygon outline;
    for (int i = 0; i < 28; ++i) {
        const float a = i * 2 * PI / 28;
        const float r = (15.f + 17.f * Fbm(std::cos(a) * 1.3f + 5, std::sin(a) * 1.3f + 5, seed, 3)) * s;
        outline.push_back({32 * s + r * std::sin(a), 32 * s - r * std::cos(a)});
    }
    const TPaint rock = [=](float x, float y) {
        const float n = Fbm(x / (6 * s), y / (6 * s), seed + 3, 4);
        const float m = Fbm(x / (14 * s), y / (14 * s), seed + 9, 3);
        return Mix(Rgb(96, 82, 70), Rgb(150, 136, 120), n * 0.8f + m * 0.4f - 0.1f);
    };
    h.AddPart(outline, 12 * s, 11 * s, rock, 0.15f);
    for (int i = 0; i < 10; ++i) {
        const float a = rng.Range(0, 2 * PI), r = rng.Range(0, 17) * s;
        h.Dent(32 * s + r * std::sin(a), 32 * s + r * std::cos(a), rng.Range(1.8f, 5) * s,
               rng.Range(1, 2.2f) * s);
    }
    h.Roughen(seed + 5, 4 * s, 4 * s);
    return h.Render(0);
}

TCanvas Warlord() {
    // The flagship: a broad arrowhead with a glowing reactor and turret rows.
    constexpr int W = 192, H = 160;
    const TGrid g{1, H};
    const float cx = W / 2.f;
    THull h(W, H, 3);
    const TPaint hull = Metal(Rgb(78, 72, 96), 71, 9, 0.14f);
    const TPaint dark = Metal(Rgb(48, 44, 60), 72, 6);
    const TPaint crimson = Metal(Rgb(170, 36, 60), 73, 8, 0.06f);
    Pair(h, g({{112, 40}, {150, 58}, {186, 82}, {190, 102}, {172, 116}, {142, 118}, {118, 110}}), cx, 6, 7,
         hull, 0.45f);
    Pair(h, g({{160, 70}, {176, 78}, {178, 108}, {170, 124}, {160, 124}, {156, 108}}), cx, 4, 11, dark, 0.5f);
    h.AddPart(
        Mirror(g({{96, 6}, {106, 16}, {118, 40}, {126, 70}, {128, 110}, {122, 140}, {108, 154}, {96, 156}}),
               cx),
        9, 14, hull, 0.5f);
    h.AddPart(Mirror(g({{96, 22}, {102, 30}, {108, 60}, {108, 120}, {102, 138}, {96, 140}}), cx), 4, 18, dark,
              0.6f);
    h.PaintPolygon(Mirror(g({{96, 6}, {106, 16}, {110, 24}, {96, 24}}), cx), crimson, 0.6f);
    for (float x : {132.f, 150.f, 168.f}) {
        const float y = 62 + (x - 132) * 0.55f;
        h.PaintPolygon(g({{x - 6, y + 8}, {x + 6, y + 12}, {x + 6, y + 16}, {x - 6, y + 12}}), crimson, 0.6f);
        h.PaintPolygon(MirrorX(g({{x - 6, y + 8}, {x + 6, y + 12}, {x + 6, y + 16}, {x - 6, y + 12}}), cx),
                       crimson, 0.6f);
    }
    for (float x : {140.f, 52.f}) {
        h.AddEllipsePart(x, g.Y(92), 7, 7, 16, dark, 0.7f);
        h.AddEllipsePart(x, g.Y(92), 3, 3, 18, Solid(Rgb(40, 36, 48)), 0.9f);
    }
    for (float x : {116.f, 76.f}) h.AddEllipsePart(x, g.Y(52), 5, 5, 17, dark, 0.7f);
    h.AddEllipsePart(cx, g.Y(92), 10, 14, 24, Solid(Rgb(255, 70, 90)), 1.0f);
    for (float y : {50.f, 70.f, 116.f, 130.f}) h.Groove(cx - 11, g.Y(y), cx + 11, g.Y(y), 0.8f);
    h.Groove(130, g.Y(66), 184, g.Y(96), 0.6f);
    h.Groove(62, g.Y(66), 8, g.Y(96), 0.6f);
    h.Emit(cx, g.Y(92), 18, Rgb(255, 50, 80, 0.7f));
    h.Emit(cx, g.Y(92), 6, Rgb(255, 220, 230, 1));
    for (float x : {82.f, 96.f, 110.f, 165.f, 27.f}) {
        const float y = (x > 150 || x < 40) ? 124.5f : 155.f;
        h.Emit(x, g.Y(y), 7, Rgb(255, 90, 120, 0.9f));
        h.Emit(x, g.Y(y - 1), 2.5f, Rgb(255, 230, 240, 1));
    }
    for (float x : {188.f, 4.f}) h.Emit(x, g.Y(100), 2.5f, Rgb(255, 200, 60, 1));
    return h.Render(0);
}

} // namespace

void MakeEnemies(TAssets& out) {
    out.Picture("Gfx\\Enemy\\Drone.png", Drone(48));
    out.Picture("Gfx\\Enemy\\Jet.png", Jet(64));
    out.Picture("Gfx\\Enemy\\Cruiser.png", Cruiser(112));
    out.Picture("Gfx\\Enemy\\Asteroid.png", Asteroid(64, 81));
    out.Picture("Gfx\\Enemy\\Warlord.png", Warlord());
}

} // namespace assetgen
