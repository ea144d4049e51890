// Enemy pictures (folder Gfx\Enemy). Enemies fly down the screen, so their noses point
// down; they are designed nose-up like the player ships and flipped, while the light stays
// at the upper left so both sides are lit alike.
#include "AssetGen.h"

namespace assetgen {

namespace {

// Design points on a grid of the given size, flipped vertically and scaled by s.
struct TGrid {
    // s converts design units to pixels and height is the row that flips onto pixel row 0; they
    // are set in that order by brace initialisation, as in g{s, 64}.
    float s, height; // height of the design grid
    // Flips each design point about height, then scales it. With s = 1.75 and height 64, as in
    // Cruiser(112), the point (32, 3) becomes (56, 106.75), so a nose drawn at the top of the grid
    // lands at the bottom of the picture.
    TPolygon operator()(std::initializer_list<TPoint> pts) const {
        TPolygon out;
        for (TPoint p : pts) out.push_back({p.x * s, (height - p.y) * s});
        return out;
    }
    // X only scales, because the flip is vertical; it is used for grooves and lamps placed outside
    // a polygon.
    float X(float x) const { return x * s; }
    // Y flips as well, so g.Y(22) on a 64 grid with s = 1 gives pixel row 42.
    float Y(float y) const { return (height - y) * s; }
};

// Adds the right-hand part, then its copy from MirrorX about cx, with the same bevel, height,
// paint and gloss, so each Pair makes two parts that match.
void Pair(THull& h, const TPolygon& right, float cx, float bevel, float height, const TPaint& paint,
          float gloss = 0.5f) {
    h.AddPart(right, bevel, height, paint, gloss);
    h.AddPart(MirrorX(right, cx), bevel, height, paint, gloss);
}

// The design grid is 64 units, so Drone(48) gives s = 0.75.
TCanvas Drone(int size) {
    const float s = size / 64.f;
    const TGrid g{s, 64};
    THull h(size, size);
    const TPaint shell = Metal(Rgb(120, 70, 150), 41, 5 * s);
    const TPaint dark = Metal(Rgb(60, 44, 80), 42, 4 * s);
    // Three swept blades around a domed core; drones spin, so they read the same any way up.
    for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 gives 0, 120 and 240 degrees in radians, one for each blade.
        const float a = k * 120.f * PI / 180.f;
        // Turns a design point about the grid centre (32, 32) and then scales it, without the
        // vertical flip, since the drone has no nose.
        auto rot = [&](float x, float y) {
            const float dx = x - 32, dy = y - 32;
            return TPoint{(32 + dx * std::cos(a) - dy * std::sin(a)) * s,
                          (32 + dx * std::sin(a) + dy * std::cos(a)) * s};
        };
        h.AddPart({rot(25, 30), rot(33, 3), rot(40, 3), rot(45, 10), rot(41, 30), rot(32, 38)}, 2.5f * s,
                  3.5f * s, dark, 0.5f);
        // Puts a lamp near each blade tip. For k = 1, cos = -0.5 and sin = 0.866, so rot(40, 6)
        // gives about (50.5, 51.9) * s.
        h.Emit(rot(40, 6).x, rot(40, 6).y, 2.5f * s, Rgb(255, 80, 60, 1));
    }
    // The core is drawn over the inner ends of the blades, which reach to (32, 38) in design
    // units.
    h.AddEllipsePart(32 * s, 32 * s, 14 * s, 14 * s, 9 * s, shell, 0.7f);
    h.AddEllipsePart(32 * s, 32 * s, 6.5f * s, 6.5f * s, 11 * s, Solid(Rgb(60, 10, 20)), 1.0f);
    // The groove runs across the core at mid-height; because the grid is 64 high, 32 * s is the
    // same as g.Y(32).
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
    // The dark roots sit behind the red wings, at design x 35 to 44 and y 48 to 60.
    Pair(h, g({{35, 48}, {44, 56}, {43, 60}, {35, 57}}), cx, 1.5f * s, 3.5f * s, dark);
    // The outline runs only down the right side, from the nose at (32, 3) to the tail at (32, 60),
    // and Mirror about cx finishes it. With s = 1 the nose lands at pixel row 61.
    h.AddPart(Mirror(g({{32, 3}, {34.5f, 10}, {36.5f, 22}, {37, 38}, {36, 52}, {34, 59}, {32, 60}}), cx),
              4 * s, 6.5f * s, dark, 0.6f);
    // Paints the front of the fuselage red, using the same first two points as the fuselage,
    // closed back to the centre line at design y 14.
    h.PaintPolygon(Mirror(g({{32, 3}, {34.5f, 10}, {35, 14}, {32, 14}}), cx), red, 0.6f);
    h.PaintPolygon(g({{52, 30}, {57, 27.5f}, {58.5f, 28.5f}, {54, 33}}), yellow, 0.6f);
    h.PaintPolygon(MirrorX(g({{52, 30}, {57, 27.5f}, {58.5f, 28.5f}, {54, 33}}), cx), yellow, 0.6f);
    h.AddEllipsePart(cx, g.Y(22), 3 * s, 6 * s, 8.5f * s, Solid(Rgb(255, 150, 40)), 1.0f);
    h.Groove(g.X(28), g.Y(34), g.X(36), g.Y(34), 0.5f * s);
    h.Groove(g.X(40), g.Y(38), g.X(52), g.Y(31), 0.4f * s);
    h.Groove(g.X(24), g.Y(38), g.X(12), g.Y(31), 0.4f * s);
    h.Emit(cx, g.Y(22), 3.5f * s, Rgb(255, 120, 20, 0.5f));
    // The two exhausts sit at 32 ± 3 on the tail row, and each has a small hot core half a unit
    // nearer the ship.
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
    // The side pods span design x 44 to 60 and go in first, under the main hull.
    Pair(h, g({{44, 26}, {57, 32}, {60, 46}, {55, 56}, {47, 54}}), cx, 3 * s, 4.5f * s, dark, 0.4f);
    // Cruiser(112) gives s = 1.75, so the 64-unit grid fills 112 pixels.
    h.AddPart(Mirror(g({{32, 2}, {38, 6}, {42, 14}, {46, 30}, {49, 44}, {47, 56}, {40, 62}, {32, 63}}), cx),
              5 * s, 7 * s, steel, 0.5f);
    // The raised spine is narrower than the hull and has a smaller bevel of 2 * s, with a height
    // of 9 * s against the hull's 7 * s.
    h.AddPart(Mirror(g({{32, 8}, {35, 10}, {37, 24}, {37, 50}, {34, 56}, {32, 56}}), cx), 2 * s, 9 * s, steel,
              0.6f);
    h.PaintPolygon(g({{41, 12}, {44, 20}, {44.5f, 23}, {42, 16}}), red, 0.6f);
    h.PaintPolygon(MirrorX(g({{41, 12}, {44, 20}, {44.5f, 23}, {42, 16}}), cx), red, 0.6f);
    // Two red bars run from the centre line out to x = 37; each is 2 units tall and is mirrored to
    // both sides.
    for (float y : {14.f, 20.f})
        h.PaintPolygon(Mirror(g({{32, y}, {37, y}, {37, y + 2}, {32, y + 2}}), cx), red, 0.6f);
    // x = 41 and x = 23 are placed alike about 32, so the two turrets match; each gets a dark
    // barrel ellipse on top.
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
    // Three engines at 32 and 32 ± 6 on the rear edge, y 62.5, with bright cores half a unit
    // further in.
    for (float x : {26.f, 32.f, 38.f}) {
        h.Emit(g.X(x), g.Y(62.5f), 3.5f * s, Rgb(255, 110, 50, 0.9f));
        h.Emit(g.X(x), g.Y(62), 1.4f * s, Rgb(255, 230, 200, 1));
    }
    // Wingtip lamps at 57 and 7, mirror images about 32.
    for (float x : {57.f, 7.f}) h.Emit(g.X(x), g.Y(50), 1.6f * s, Rgb(255, 200, 60, 1));
    return h.Render(0);
}

// A tumbling rock; the two colours span its surface from dark to light (brown stone, ice).
TCanvas Asteroid(int size, uint32_t seed, TColor dark = Rgb(96, 82, 70), TColor light = Rgb(150, 136, 120),
                 float gloss = 0.15f) {
    const float s = size / 64.f;
    THull h(size, size);
    TRng rng(seed);
    TPolygon outline;
    // Builds a closed outline of 28 points. The noise is sampled on a circle of radius 1.3 about
    // (5, 5), so at a = 2π it returns to its start and the outline closes without a seam. The
    // radius is 15 + 17 * Fbm design units.
    for (int i = 0; i < 28; ++i) {
        const float a = i * 2 * PI / 28;
        const float r = (15.f + 17.f * Fbm(std::cos(a) * 1.3f + 5, std::sin(a) * 1.3f + 5, seed, 3)) * s;
        // With y = -cos(a), point 0 sits straight above the centre and the points run clockwise on
        // screen.
        outline.push_back({32 * s + r * std::sin(a), 32 * s - r * std::cos(a)});
    }
    // The lambda captures by value, so the paint keeps its own copies of seed, s and both colours.
    // A fine noise with a 6-unit scale and a coarse one with a 14-unit scale are mixed; for
    // example n = m = 0.5 gives a weight of 0.5 between dark and light.
    const TPaint rock = [=](float x, float y) {
        const float n = Fbm(x / (6 * s), y / (6 * s), seed + 3, 4);
        const float m = Fbm(x / (14 * s), y / (14 * s), seed + 9, 3);
        return Mix(dark, light, n * 0.8f + m * 0.4f - 0.1f);
    };
    // Offsetting the seed (+3 and +9 for the paint, +5 for Roughen) gives fields that differ from
    // the outline's noise while still being set by one seed.
    h.AddPart(outline, 12 * s, 11 * s, rock, gloss);
    // Ten craters at random angles and radii up to 17 design units. Each value is drawn from rng,
    // which is seeded with seed, so the crater layout depends only on seed.
    for (int i = 0; i < 10; ++i) {
        const float a = rng.Range(0, 2 * PI), r = rng.Range(0, 17) * s;
        h.Dent(32 * s + r * std::sin(a), 32 * s + r * std::cos(a), rng.Range(1.8f, 5) * s,
               rng.Range(1, 2.2f) * s);
    }
    h.Roughen(seed + 5, 4 * s, 4 * s);
    return h.Render(0);
}

// Ice: the rock shape in pale blue, glossy, with a cold glow in its cracks.
TCanvas IceRock(int size) {
    // Reuses the asteroid with seed 87, pale blue colours and a high gloss of 0.8.
    TCanvas c = Asteroid(size, 87, Rgb(90, 130, 170), Rgb(210, 235, 255), 0.8f);
    TCanvas glow(size, size);
    TRng rng(88);
    // Five glows placed within ±20% of the centre, each with a radius of 12% of size; for size 52
    // that is ±10.4 and 6.24 pixels.
    for (int i = 0; i < 5; ++i)
        glow.Glow(size / 2.f + rng.Range(-size * 0.2f, size * 0.2f), size / 2.f + rng.Range(-size * 0.2f, size * 0.2f),
                  size * 0.12f, Rgb(120, 220, 255, 0.35f));
    // Only where the rock is: the glow is masked by the rock's own coverage.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Channel 3 is the rock's coverage (alpha) at this pixel.
            const float a = c.At(x, y)[3];
            float* g = glow.At(x, y);
            for (int k = 0; k < 4; ++k) g[k] *= a;
        }
    c.Draw(glow, 0, 0, TBlend::Add);
    return c;
}

TCanvas Scout(int size) {
    // A small dart with a teal canopy and two tail fins.
    const float s = size / 64.f;
    const TGrid g{s, 64};
    const float cx = 32 * s;
    THull h(size, size);
    const TPaint teal = Metal(Rgb(40, 150, 150), 111, 5 * s, 0.06f);
    const TPaint dark = Metal(Rgb(50, 56, 66), 112, 4 * s);
    // Swept wings from the centre out to x = 56, then dark tail fins behind them.
    Pair(h, g({{34, 30}, {50, 44}, {56, 56}, {50, 57}, {35, 48}}), cx, 2.5f * s, 2.5f * s, teal, 0.5f);
    Pair(h, g({{34, 44}, {40, 58}, {38, 62}, {34, 58}}), cx, 1.2f * s, 3 * s, dark);
    // The nose at design y 2 lands at the bottom of the picture, as with the other ships.
    h.AddPart(Mirror(g({{32, 2}, {35, 12}, {37, 30}, {37, 50}, {35, 60}, {32, 61}}), cx), 4 * s, 6 * s, dark,
              0.6f);
    h.AddEllipsePart(cx, g.Y(24), 2.8f * s, 7 * s, 8 * s, Solid(Rgb(80, 255, 230)), 1.0f);
    h.PaintPolygon(g({{46, 44}, {54, 53}, {52, 55}, {45, 48}}), Solid(Rgb(240, 240, 240)), 0.6f);
    h.PaintPolygon(MirrorX(g({{46, 44}, {54, 53}, {52, 55}, {45, 48}}), cx), Solid(Rgb(240, 240, 240)), 0.6f);
    h.Emit(cx, g.Y(24), 4 * s, Rgb(80, 255, 220, 0.5f));
    // The engine sits at the tail point, y 61, which the fuselage outline ends at.
    h.Emit(cx, g.Y(61), 4 * s, Rgb(80, 255, 220, 0.9f));
    h.Emit(cx, g.Y(60.5f), 1.6f * s, Rgb(230, 255, 250, 1));
    return h.Render(0);
}

TCanvas Recon(int size) {
    // A round sensor ship: a dish in the middle, three pods, yellow markings.
    const float s = size / 64.f;
    const float c = 32 * s;
    THull h(size, size);
    const TPaint grey = Metal(Rgb(150, 150, 160), 121, 5 * s);
    const TPaint yellow = Solid(Rgb(240, 200, 50));
    for (int k = 0; k < 3; ++k) {
        // Angles of 90, 210 and 330 degrees. Pixel y grows downward, so the 90-degree pod sits
        // directly below the centre and the other two sit upper left and upper right.
        const float a = (90 + k * 120.f) * PI / 180.f;
        const float px = c + 21 * s * std::cos(a), py = c + 21 * s * std::sin(a);
        // The pods are 21 units out with a radius of 7, so they reach into the dish of radius 19
        // that is added after them.
        h.AddEllipsePart(px, py, 7 * s, 7 * s, 6 * s, grey, 0.6f);
        h.PaintEllipse(px, py, 3 * s, 3 * s, yellow, 0.6f);
        h.Emit(px, py, 3 * s, Rgb(255, 210, 60, 0.8f));
    }
    h.AddEllipsePart(c, c, 19 * s, 19 * s, 7 * s, grey, 0.5f);
    h.Dent(c, c, 11 * s, 4 * s);
    h.AddEllipsePart(c, c, 3 * s, 3 * s, 9 * s, Solid(Rgb(255, 90, 60)), 1.0f);
    // Eight spokes at 45-degree steps, from radius 13 to 18, lie inside the dish's 19-unit rim.
    for (int k = 0; k < 8; ++k) {
        const float a = k * PI / 4;
        h.Groove(c + 13 * s * std::cos(a), c + 13 * s * std::sin(a), c + 18 * s * std::cos(a),
                 c + 18 * s * std::sin(a), 0.4f * s);
    }
    h.Emit(c, c, 5 * s, Rgb(255, 80, 60, 0.8f));
    return h.Render(0);
}

TCanvas Bomber(int size) {
    // A broad, slow bomber: a flying wing with two rocket pods and olive camouflage.
    const float s = size / 64.f;
    const TGrid g{s, 64};
    const float cx = 32 * s;
    THull h(size, size);
    const TPaint olive = Metal(Rgb(96, 110, 70), 131, 6 * s, 0.12f);
    const TPaint dark = Metal(Rgb(60, 62, 56), 132, 4 * s);
    const TPaint rust = Metal(Rgb(170, 90, 40), 133, 5 * s, 0.06f);
    // The wing spans x 36 to 62; its gloss of 0.35 is lower than the body's.
    Pair(h, g({{36, 18}, {56, 30}, {62, 40}, {60, 46}, {46, 46}, {36, 50}}), cx, 3 * s, 3.5f * s, olive, 0.35f);
    // The rocket pods are tall (height 7 * s), which sets them apart from the flat wing.
    Pair(h, g({{46, 24}, {51, 26}, {52, 48}, {49, 54}, {45, 52}}), cx, 2 * s, 7 * s, dark, 0.5f);
    h.AddPart(Mirror(g({{32, 6}, {37, 10}, {40, 22}, {40, 48}, {37, 58}, {32, 60}}), cx), 4.5f * s, 8 * s, olive,
              0.45f);
    h.PaintPolygon(Mirror(g({{32, 6}, {37, 10}, {38.5f, 15}, {32, 15}}), cx), rust, 0.5f);
    // 48.5 and 15.5 are mirror images about 32 and lie under the pods, which span 45 to 52. Each
    // gets a 5-by-3 rust patch and an exhaust at the pod's tail, y 54.
    for (float x : {48.5f, 15.5f}) {
        h.PaintPolygon(g({{x - 2.5f, 28}, {x + 2.5f, 28}, {x + 2.5f, 31}, {x - 2.5f, 31}}), rust, 0.5f);
        h.Emit(g.X(x), g.Y(54), 3.5f * s, Rgb(255, 140, 60, 0.9f));
    }
    h.AddEllipsePart(cx, g.Y(30), 3.5f * s, 5 * s, 10 * s, Solid(Rgb(255, 170, 60)), 1.0f);
    for (float y : {24.f, 36.f, 44.f}) h.Groove(g.X(33), g.Y(y), g.X(39), g.Y(y), 0.5f * s);
    h.Groove(g.X(41), g.Y(38), g.X(58), g.Y(42), 0.4f * s);
    h.Groove(g.X(23), g.Y(38), g.X(6), g.Y(42), 0.4f * s);
    h.Emit(cx, g.Y(30), 4 * s, Rgb(255, 150, 40, 0.5f));
    h.Emit(cx, g.Y(60), 4 * s, Rgb(255, 140, 60, 0.9f));
    return h.Render(0);
}

TCanvas Mine(int size) {
    // A dark sphere with spikes and blinking red lamps; it spins as it drifts.
    const float s = size / 64.f;
    const float c = 32 * s;
    THull h(size, size);
    const TPaint dark = Metal(Rgb(70, 66, 72), 141, 4 * s);
    for (int k = 0; k < 8; ++k) {
        const float a = k * PI / 4;
        const float ca = std::cos(a), sa = std::sin(a);
        // Each spike is a triangle with a 6-unit base at radius 14, across the spike direction,
        // and its tip at radius 29. For k = 0 that is (c + 14s, c ± 3s) with the tip at (c + 29s,
        // c).
        h.AddPart({{c + 14 * s * ca - 3 * s * sa, c + 14 * s * sa + 3 * s * ca},
                   {c + 29 * s * ca, c + 29 * s * sa},
                   {c + 14 * s * ca + 3 * s * sa, c + 14 * s * sa - 3 * s * ca}},
                  1.2f * s, 4 * s, Metal(Rgb(160, 160, 170), 142, 3 * s), 0.8f);
    }
    // The sphere's radius of 18 is larger than the spikes' base radius of 14, so it covers where
    // the spikes start.
    h.AddEllipsePart(c, c, 18 * s, 18 * s, 10 * s, dark, 0.6f);
    h.Groove(c - 18 * s, c, c + 18 * s, c, 0.5f * s);
    h.Groove(c, c - 18 * s, c, c + 18 * s, 0.5f * s);
    for (int k = 0; k < 4; ++k) {
        const float a = (45 + k * 90) * PI / 180;
        h.Emit(c + 9 * s * std::cos(a), c + 9 * s * std::sin(a), 4 * s, Rgb(255, 40, 40, 0.9f));
        h.Emit(c + 9 * s * std::cos(a), c + 9 * s * std::sin(a), 1.4f * s, Rgb(255, 220, 200, 1));
    }
    return h.Render(0);
}

TCanvas Gunship(int size) {
    // A heavy gunboat: twin hulls joined by a bridge, each carrying a spread cannon.
    const float s = size / 64.f;
    const TGrid g{s, 64};
    const float cx = 32 * s;
    THull h(size, size);
    const TPaint violet = Metal(Rgb(100, 80, 130), 151, 5 * s, 0.1f);
    const TPaint dark = Metal(Rgb(54, 50, 64), 152, 4 * s);
    const TPaint glow = Solid(Rgb(200, 120, 255));
    // The right hull spans design x 40 to 54, and its mirror spans 10 to 24, which leaves a gap
    // for the bridge.
    Pair(h, g({{40, 6}, {46, 4}, {52, 10}, {54, 40}, {52, 58}, {44, 60}, {40, 54}}), cx, 3 * s, 7 * s, violet, 0.5f);
    h.AddPart(Mirror(g({{32, 18}, {41, 22}, {41, 44}, {32, 48}}), cx), 3 * s, 5 * s, dark, 0.4f);
    h.AddPart(Mirror(g({{32, 24}, {36, 26}, {36, 40}, {32, 42}}), cx), 2 * s, 8 * s, violet, 0.6f);
    h.AddEllipsePart(cx, g.Y(33), 3 * s, 4 * s, 9.5f * s, glow, 1.0f);
    // 47 and 17 are mirror images about 32. Each hull gets a turret near its nose (y 16), a muzzle
    // glow at y 8, an engine at y 60 and three grooves across its 10-unit width.
    for (float x : {47.f, 17.f}) {
        h.AddEllipsePart(g.X(x), g.Y(16), 4 * s, 4 * s, 9 * s, dark, 0.7f);
        h.Emit(g.X(x), g.Y(8), 3 * s, Rgb(200, 120, 255, 0.8f));
        h.Emit(g.X(x), g.Y(60), 4 * s, Rgb(200, 120, 255, 0.9f));
        h.Emit(g.X(x), g.Y(59.5f), 1.6f * s, Rgb(250, 230, 255, 1));
        for (float y : {26.f, 36.f, 46.f}) h.Groove(g.X(x - 5), g.Y(y), g.X(x + 5), g.Y(y), 0.5f * s);
    }
    h.Emit(cx, g.Y(33), 5 * s, Rgb(200, 120, 255, 0.6f));
    return h.Render(0);
}

TCanvas Leviathan() {
    // The command ship of the last level: a long crescent-winged hull with a burning core,
    // three turret rows and a crown of engines.
    constexpr int W = 256, H = 208;
    // With scale 1 the design units are pixels, flipped about H = 208, so g.Y(110) is row 98.
    const TGrid g{1, H};
    const float cx = W / 2.f;
    THull h(W, H, 3);
    // Steel blue and gold with a cyan core, unlike the teal flagship of the fortress.
    const TPaint hull = Metal(Rgb(64, 80, 96), 161, 10, 0.14f);
    const TPaint dark = Metal(Rgb(34, 42, 54), 162, 7);
    const TPaint teal = Metal(Rgb(40, 160, 180), 163, 8, 0.06f);
    const TPaint gold = Metal(Rgb(200, 160, 70), 164, 6, 0.05f);
    // The crescent wing reaches out to x = 252, four pixels from the right edge of the 256-pixel
    // picture.
    Pair(h, g({{140, 60}, {190, 70}, {236, 96}, {252, 130}, {240, 150}, {214, 140}, {186, 128}, {150, 130}}), cx, 8, 8,
         hull, 0.45f);
    Pair(h, g({{206, 96}, {228, 106}, {236, 136}, {226, 160}, {214, 160}, {208, 136}}), cx, 5, 13, dark, 0.5f);
    Pair(h, g({{150, 90}, {176, 94}, {180, 150}, {170, 176}, {156, 176}, {150, 150}}), cx, 5, 12, dark, 0.5f);
    h.AddPart(Mirror(g({{128, 4}, {140, 14}, {152, 40}, {162, 80}, {166, 140}, {158, 180}, {142, 200}, {128, 204}}), cx),
              11, 17, hull, 0.5f);
    h.AddPart(Mirror(g({{128, 24}, {136, 34}, {144, 70}, {144, 160}, {136, 182}, {128, 186}}), cx), 5, 22, dark, 0.6f);
    h.PaintPolygon(Mirror(g({{128, 4}, {140, 14}, {145, 26}, {128, 26}}), cx), teal, 0.6f);
    for (float x : {196.f, 216.f, 234.f}) {
        // The markings follow the wing slope: for x = 196, 216 and 234, y is 100, 114 and 126.6.
        const float y = 100 + (x - 196) * 0.7f;
        h.PaintPolygon(g({{x - 6, y + 6}, {x + 6, y + 10}, {x + 6, y + 14}, {x - 6, y + 10}}), gold, 0.6f);
        h.PaintPolygon(MirrorX(g({{x - 6, y + 6}, {x + 6, y + 10}, {x + 6, y + 14}, {x - 6, y + 10}}), cx), gold,
                       0.6f);
    }
    // Turret rows.
    for (float x : {188.f, 68.f, 168.f, 88.f}) {
        // The thresholds split the list into mirror pairs about 128: 188 and 68 are the outer
        // turrets at y 170, and 168 and 88 are the inner ones at y 110.
        const float y = (x > 180 || x < 76) ? 170.f : 110.f;
        h.AddEllipsePart(x, g.Y(y), 8, 8, 20, dark, 0.7f);
        h.AddEllipsePart(x, g.Y(y), 3.5f, 3.5f, 22, Solid(Rgb(36, 30, 44)), 0.9f);
    }
    // 148 and 108 are 128 ± 20, the pair of forward turrets.
    for (float x : {148.f, 108.f}) h.AddEllipsePart(x, g.Y(62), 6, 6, 21, dark, 0.7f);
    h.AddEllipsePart(cx, g.Y(110), 13, 18, 30, Solid(Rgb(90, 240, 255)), 1.0f);
    for (float y : {60.f, 84.f, 150.f, 168.f}) h.Groove(cx - 14, g.Y(y), cx + 14, g.Y(y), 0.8f);
    h.Groove(166, g.Y(90), 244, g.Y(128), 0.6f);
    h.Groove(90, g.Y(90), 12, g.Y(128), 0.6f);
    h.Emit(cx, g.Y(110), 26, Rgb(60, 220, 255, 0.7f));
    h.Emit(cx, g.Y(110), 8, Rgb(230, 255, 255, 1));
    for (float x : {108.f, 128.f, 148.f, 163.f, 93.f, 221.f, 35.f}) {
        // Sorts the engines into three rows: 108, 128 and 148 at the tail (y 203); 163 and 93 (128
        // ± 35) at y 177; 221 and 35 (128 ± 93) at y 161, on the wings.
        const float y = (x > 200 || x < 50) ? 161.f : (x > 155 || x < 100) ? 177.f : 203.f;
        h.Emit(x, g.Y(y), 8, Rgb(80, 210, 255, 0.9f));
        // g.Y(y - 1) is one pixel further down the picture, toward the ship's centre, for the
        // bright core.
        h.Emit(x, g.Y(y - 1), 3, Rgb(230, 250, 255, 1));
    }
    for (float x : {250.f, 6.f}) h.Emit(x, g.Y(134), 3, Rgb(255, 200, 60, 1));
    return h.Render(0);
}

TCanvas Warlord() {
    // The flagship: a broad arrowhead with a glowing reactor and turret rows.
    constexpr int W = 192, H = 160;
    // Pixels on a 192 × 160 canvas, flipped about H = 160; cx = 96 is the centre line that every
    // Mirror and MirrorX call here uses.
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
        // The stripes climb the wing: for x = 132, 150 and 168, y is 62, 71.9 and 81.8.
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
        // 82, 96 and 110 are the tail engines at y 155. 165 and 27 (96 ± 69) sit on the wing pods
        // at y 124.5.
        const float y = (x > 150 || x < 40) ? 124.5f : 155.f;
        h.Emit(x, g.Y(y), 7, Rgb(255, 90, 120, 0.9f));
        h.Emit(x, g.Y(y - 1), 2.5f, Rgb(255, 230, 240, 1));
    }
    // Wingtip lamps at 188 and 4, mirror images about 96.
    for (float x : {188.f, 4.f}) h.Emit(x, g.Y(100), 2.5f, Rgb(255, 200, 60, 1));
    return h.Render(0);
}

} // namespace

// Each picture is built by its own function and handed to out.Picture under Gfx\Enemy; the
// backslashes are escaped. The sizes set s = size / 64, so Cruiser(112) works at 1.75 pixels per
// design unit. Warlord and Leviathan use fixed canvases. Asteroid uses seed 81 with its default
// brown colours.
void MakeEnemies(TAssets& out) {
    out.Picture("Gfx\\Enemy\\Drone.png", Drone(48));
    out.Picture("Gfx\\Enemy\\Jet.png", Jet(64));
    out.Picture("Gfx\\Enemy\\Cruiser.png", Cruiser(112));
    out.Picture("Gfx\\Enemy\\Asteroid.png", Asteroid(64, 81));
    out.Picture("Gfx\\Enemy\\Warlord.png", Warlord());
    out.Picture("Gfx\\Enemy\\Scout.png", Scout(44));
    out.Picture("Gfx\\Enemy\\Recon.png", Recon(52));
    out.Picture("Gfx\\Enemy\\Bomber.png", Bomber(100));
    out.Picture("Gfx\\Enemy\\Mine.png", Mine(40));
    out.Picture("Gfx\\Enemy\\IceRock.png", IceRock(52));
    out.Picture("Gfx\\Enemy\\Gunship.png", Gunship(108));
    out.Picture("Gfx\\Enemy\\Leviathan.png", Leviathan());
}

} // namespace assetgen
