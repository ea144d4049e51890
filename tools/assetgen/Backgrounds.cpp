// Backgrounds: seamless star tiles for the menus and for the scrolling level layers
// (several layers at different speeds give the parallax), translucent dust tiles, and the
// static backdrops of the levels.
#include "AssetGen.h"

#include <algorithm>

namespace assetgen {

namespace {

TColor StarColor(TRng& rng) {
    const float t = rng.Float();
    if (t < 0.55f) return Rgb(215, 228, 255);
    if (t < 0.75f) return Rgb(170, 200, 255);
    if (t < 0.9f) return Rgb(255, 240, 210);
    return Rgb(255, 200, 160);
}

// A seamless nebula tile: the noise lattice wraps with the tile.
TCanvas NebulaTile(int size, uint32_t seed, const TColor& a, const TColor& b, float density, bool opaque) {
    // Fills a square canvas in which the noise coordinates u and v run from 0 to period across the
    // tile. Fbm is given the same period, so the lattice wraps exactly at the tile edge and
    // opposite borders match.
    TCanvas c(size, size);
    // Four lattice cells per tile side give a few large cloud shapes per tile. A larger period
    // packs more, smaller clouds in and still wraps, because every Fbm call below is given the
    // matching period.
    const int period = 4;
    c.Shade(0, 0, size - 1, size - 1, [&](float x, float y) {
        const float u = x / size * period, v = y / size * period;
        const float n = Fbm(u, v, seed, 5, period, period);
        // The finer veil layer runs at double frequency with doubled periods, so it wraps too. The
        // 0.5 offset moves its lattice off the first layer's grid. At the tile edge u * 2 + 0.5
        // reaches 8.5, which the period of 8 maps back to 0.5, the value at the opposite edge.
        const float m = Fbm(u * 2 + 0.5f, v * 2 + 0.5f, seed + 31, 4, period * 2, period * 2);
        // Noise below 0.4 leaves no cloud and noise above 0.85 gives full cloud, scaled by
        // density. With density 0.8 the cloud term therefore peaks at 0.8.
        const float cloud = SmoothStep(0.4f, 0.85f, n) * density;
        const float veil = SmoothStep(0.45f, 0.9f, m) * density * 0.5f;
        // The opaque variant adds both colours onto a fixed dark blue base with alpha 1. The
        // result can serve as a complete backdrop that other layers are drawn over.
        if (opaque) {
            return TColor{0.012f + a.r * cloud + b.r * veil, 0.016f + a.g * cloud + b.g * veil,
                          0.04f + a.b * cloud + b.b * veil, 1};
        }
        // Translucent tiles carry the nebula in alpha. With density 0.8, a pixel with full cloud
        // and full veil gets alpha 0.8 * 0.55 + 0.4 * 0.4 = 0.6, so even the densest dust never
        // hides what lies beneath.
        const float alpha = Clamp01(cloud * 0.55f + veil * 0.4f);
        // The colour moves from the veil colour b toward the cloud colour a and reaches a once the
        // cloud term is 0.5. Thin edges take b and cores take a.
        return TColor{Lerp(b.r, a.r, Clamp01(cloud * 2)), Lerp(b.g, a.g, Clamp01(cloud * 2)),
                      Lerp(b.b, a.b, Clamp01(cloud * 2)), alpha};
    });
    return c;
}

TCanvas Backdrop(uint32_t seed, const TColor& a, const TColor& b, const TCanvas& stars) {
    // Backdrops are a fixed 1024 by 768 and use unperiodic noise. Unlike the tiles they are not
    // meant to repeat.
    TCanvas c(1024, 768, Rgb(2, 3, 8));
    c.Shade(0, 0, 1023, 767, [&](float x, float y) {
        const float n = Fbm(x / 300.f, y / 300.f, seed, 6);
        const float m = Fbm(x / 120.f + 4, y / 120.f + 8, seed + 5, 5);
        const float cloud = SmoothStep(0.4f, 0.88f, n);
        // Multiplying the veil by the cloud term keeps the fine detail inside the large clouds, so
        // empty space stays dark and smooth.
        const float veil = SmoothStep(0.5f, 0.9f, m) * cloud;
        return TColor{0.01f + a.r * cloud * 0.6f + b.r * veil, 0.012f + a.g * cloud * 0.6f + b.g * veil,
                      0.03f + a.b * cloud * 0.6f + b.b * veil, 1};
    });
    // The star tile is added at 40% strength in steps of its own size from the top left. A 512
    // tile takes four draws, and TileOver's Draw clips the lower row at 768.
    c.TileOver(stars, TBlend::Add, 0.4f);
    return c;
}

void Sun(TCanvas& c, float x, float y, float r, const TColor& col) {
    // Three glows go from wide and faint (10r at alpha 0.18) to the core at r. Glow always adds,
    // so the overlapping centres brighten toward white.
    c.Glow(x, y, r * 10, WithAlpha(col, 0.18f), 2.5f);
    c.Glow(x, y, r * 4, WithAlpha(col, 0.45f), 2.f);
    c.Glow(x, y, r, Rgb(255, 255, 250, 1), 0.8f);
    // Draws a horizontal lens streak reaching 12r to each side, so r = 6 gives a streak of 144
    // pixels.
    c.Line(
        x - r * 12, y, x + r * 12, y, 1.2f,
        [&](float px, float) {
            // Alpha falls with the square of the distance from the sun's centre along the streak.
            // It is 0.5 at the centre, 0.125 halfway out and 0 at the ends.
            return WithAlpha(col, 0.5f * std::pow(1 - std::min(1.f, std::fabs(px - x) / (r * 12)), 2.f));
        },
        TBlend::Add);
}

void GasGiant(TCanvas& c, float cx, float cy, float r, const TColor& lit, const TColor& band, uint32_t seed) {
    // The halo is the lit colour moved 30% toward white at alpha 0.35, reaching 1.15r. DrawSphere
    // draws it before the surface so the glow shows only around the rim.
    DrawSphere(c, cx, cy, r, WithAlpha(Mix(lit, Rgb(255, 255, 255), 0.3f), 0.35f), 1.15f,
               [&](float dx, float dy, float nz) {
                   // Light comes from the right and from above, since dy grows downward, plus a
                   // term for surfaces facing the viewer. The clamp leaves the far side at zero.
                   const float light = Clamp01(0.55f * dx - 0.45f * dy + 0.55f * nz);
                   // Bands follow dy: sin(dy * 14) gives about four and a half cycles from top to
                   // bottom. The Fbm term bends them so the stripes waver instead of staying
                   // straight.
                   const float stripes = 0.5f + 0.5f * std::sin(dy * 14 + 3 * Fbm(dx * 4, dy * 12, seed, 4));
                   // The 0.08 floor keeps the night side faintly visible rather than black.
                   return Scale(Mix(band, lit, stripes), 0.08f + 0.95f * light);
               });
}

// A tilted ring around a planet: the far half is drawn before the planet, the near half
// after it, so the planet sits inside the ring.
void RingedPlanet(TCanvas& c, float cx, float cy, float r, const TColor& lit, const TColor& band, const TColor& ring,
                  uint32_t seed) {
    // The ring is an ellipse 2.2r wide and 0.55r high in normalised units, so d = 1 on its
    // outline. The shaded box of 2.4r by 0.9r encloses it with margin.
    auto ringPass = [&](bool nearHalf) {
        c.Shade(static_cast<int>(cx - r * 2.4f), static_cast<int>(cy - r * 0.9f), static_cast<int>(cx + r * 2.4f),
                static_cast<int>(cy + r * 0.9f), [&](float x, float y) {
                    const float dx = (x - cx) / (r * 2.2f), dy = (y - cy) / (r * 0.55f);
                    const float d = std::sqrt(dx * dx + dy * dy);
                    // Pixels below the centre line belong to the near pass and the rest to the far
                    // pass. Each half is therefore drawn exactly once.
                    if ((y > cy) != nearHalf) return TColor{0, 0, 0, 0};
                    // sin(d * 60) repeats about every 0.1 in d, giving roughly three bright bands
                    // across the ring's width.
                    const float bands = 0.6f + 0.4f * std::sin(d * 60);
                    // The ring occupies d from about 0.65 to 0.97. Sideways that is about 1.43r to
                    // 2.13r from the centre, so it clears the planet at its widest. Peak alpha is
                    // 0.8.
                    const float a = SmoothStep(0.62f, 0.68f, d) * SmoothStep(1.0f, 0.94f, d) * bands * 0.8f;
                    return WithAlpha(ring, a);
                });
    };
    ringPass(false);
    GasGiant(c, cx, cy, r, lit, band, seed);
    ringPass(true);
}

// Branching lightning between two points, drawn additively with a glow.
void Lightning(TCanvas& c, float x0, float y0, float x1, float y1, uint32_t seed, const TColor& col) {
    // The generator is seeded, so each seed always gives the same bolt shape.
    TRng rng(seed);
    // The bolt is built on its own canvas so a blurred copy can serve as its glow before both are
    // added to the backdrop.
    TCanvas bolt(c.W(), c.H());
    // Subdivides recursively. Each level splits a segment at its midpoint, pushed sideways by up
    // to 25% of its length and vertically by up to 10%, and only depth 0 draws a line. A trunk of
    // depth 6 ends as 64 short strokes.
    std::function<void(float, float, float, float, int, float)> segment = [&](float ax, float ay, float bx, float by,
                                                                              int depth, float width) {
        if (depth == 0) {
            bolt.Line(ax, ay, bx, by, width, Solid(col), TBlend::Add);
            return;
        }
        const float len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
        const float mx = (ax + bx) / 2 + rng.Range(-0.25f, 0.25f) * len, my = (ay + by) / 2 + rng.Range(-0.1f, 0.1f) * len;
        segment(ax, ay, mx, my, depth - 1, width);
        segment(mx, my, bx, by, depth - 1, width);
        // Below depth 3 no branches start. Above it there is a 35% chance of a fork heading
        // downward, since its y offset is always positive. Each fork has two fewer levels and 60%
        // of the width.
        if (depth > 2 && rng.Float() < 0.35f)
            segment(mx, my, mx + rng.Range(-0.5f, 0.5f) * len, my + rng.Range(0.1f, 0.5f) * len, depth - 2, width * 0.6f);
    };
    segment(x0, y0, x1, y1, 6, 1.6f);
    // The blur of 6 is added first as a soft halo. The sharp bolt is then added on top of it.
    c.Draw(bolt.Blurred(6), 0, 0, TBlend::Add);
    c.Draw(bolt, 0, 0, TBlend::Add);
}

// The jump gate: a great glowing torus seen at an angle, with the gate's light inside.
void GateRing(TCanvas& c, float cx, float cy, float r) {
    // A wide cyan glow behind the torus gives the gate's inner light.
    c.Glow(cx, cy, r * 1.1f, Rgb(80, 220, 255, 0.35f), 1.5f);
    c.Shade(static_cast<int>(cx - r * 1.3f), static_cast<int>(cy - r * 0.6f), static_cast<int>(cx + r * 1.3f),
            static_cast<int>(cy + r * 0.6f), [&](float x, float y) {
                // The vertical axis is squashed to 0.42 of the radius, which makes the circle read
                // as a ring seen from an angle.
                const float dx = (x - cx) / r, dy = (y - cy) / (r * 0.42f);
                const float d = std::sqrt(dx * dx + dy * dy);
                // The tube is a Gaussian bump across the ellipse outline. At d = 1.07 it is
                // already down to exp(-1), about 0.37.
                const float tube = std::exp(-std::pow((d - 1) / 0.07f, 2.f));
                // The sine of twelve times the angle alternates bright and dark twelve times
                // around the ring, suggesting segments.
                const float lit = 0.5f + 0.5f * std::sin(std::atan2(dy, dx) * 12);
                TColor metal = Mix(Rgb(90, 80, 60), Rgb(240, 200, 120), lit * 0.6f + 0.2f);
                // Scaling by 1.4 before clamping makes the centre of the tube fully opaque while
                // its edges stay soft.
                return WithAlpha(metal, Clamp01(tube * 1.4f));
            });
    // Twelve lamps sit on the same squashed ellipse as the tube, evenly spaced in angle.
    for (int k = 0; k < 12; ++k) {
        const float a = k * 2 * PI / 12;
        c.Glow(cx + r * std::cos(a), cy + r * 0.42f * std::sin(a), 6, Rgb(120, 240, 255, 0.9f));
    }
}

// A black hole: a dark disc swallowing the light, with a hot accretion disk around it.
void BlackHole(TCanvas& c, float cx, float cy, float r) {
    c.Glow(cx, cy, r * 6, Rgb(255, 90, 60, 0.25f), 2.f);
    c.Shade(static_cast<int>(cx - r * 5), static_cast<int>(cy - r * 2), static_cast<int>(cx + r * 5),
            static_cast<int>(cy + r * 2), [&](float x, float y) {
                // The accretion disk is an ellipse 4.2r wide and 0.9r high.
                const float dx = (x - cx) / (r * 4.2f), dy = (y - cy) / (r * 0.9f);
                const float d = std::sqrt(dx * dx + dy * dy);
                // The first factor makes a hole inside d of about 0.3. The second, with its edges
                // given in falling order, fades the outer disk toward d = 1.
                const float disk = SmoothStep(0.25f, 0.35f, d) * SmoothStep(1.0f, 0.5f, d);
                // The angular term of three times the angle, combined with distance, bends the
                // bright bands into three spiral arms.
                const float swirl = 0.6f + 0.4f * std::sin(d * 30 + std::atan2(dy, dx) * 3);
                // The colour runs from pale yellow at the centre to red at the outer edge, since d
                // is the mix factor.
                return WithAlpha(Mix(Rgb(255, 240, 200), Rgb(255, 80, 40), d), disk * swirl);
            });
    // The black disc is drawn after the disk so it hides the disk's middle. The disk's hole
    // reaches 1.05r sideways but only about 0.23r vertically, so above and below the centre the
    // disc covers it.
    c.FillCircle(cx, cy, r, Solid(Rgb(2, 1, 3)));
    // A thin additive ring just outside r marks the edge of the hole.
    c.Ring(cx, cy, r * 1.05f, 2.5f, Solid(Rgb(255, 200, 150, 0.8f)), TBlend::Add);
}

// Wreckage drifting past: dark hull fragments with a lit edge and the odd lamp, on a
// transparent tile that repeats seamlessly.
TCanvas DebrisLayer(int size, uint32_t seed) {
    TCanvas c(size, size);
    TRng rng(seed);
    // Places 26 fragments per tile at random spots, each with a random size, number of sides,
    // rotation, colour and lamp chance.
    for (int i = 0; i < 26; ++i) {
        const float x = rng.Range(0, static_cast<float>(size)), y = rng.Range(0, static_cast<float>(size));
        const float r = rng.Range(4, 16);
        const int sides = rng.Int(3, 6);
        const float rot = rng.Range(0, 360);
        const TColor base = Mix(Rgb(60, 58, 62), Rgb(110, 96, 84), rng.Float());
        const bool lamp = rng.Float() < 0.3f;
        // As in StarLayer, each fragment is also drawn shifted by one tile size in every
        // direction, so pieces crossing an edge reappear on the opposite side.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const float px = x + dx * size, py = y + dy * size;
                // Copies more than 2r outside the tile cannot touch it and are skipped.
                if (px < -r * 2 || py < -r * 2 || px > size + r * 2 || py > size + r * 2) continue;
                TPolygon shard = RegularPolygon(px, py, r, sides, rot);
                // Every other vertex is pulled in to 60% of the radius, which turns the regular
                // polygon into a jagged shard.
                for (size_t k = 0; k < shard.size(); k += 2) shard[k] = {Lerp(px, shard[k].x, 0.6f), Lerp(py, shard[k].y, 0.6f)};
                // A diagonal gradient runs from 1.5 times the base colour at the top left to half
                // of it at the bottom right. This gives each shard a lit edge.
                c.FillPolygon(shard, LinearGradient(px - r, py - r, Scale(base, 1.5f), px + r, py + r, Scale(base, 0.5f)));
                // About 30% of the fragments get a small orange lamp at their centre.
                if (lamp) c.Glow(px, py, 4, Rgb(255, 120, 60, 0.9f));
            }
    }
    c.AvoidPureBlack();
    return c;
}

} // namespace

TCanvas StarLayer(int size, uint32_t seed, int count, float maxRadius, float brightness, bool opaque) {
    // An opaque layer starts from a dark navy fill. A transparent one starts empty so it can be
    // added over other layers.
    TCanvas c(size, size, opaque ? Rgb(2, 3, 9) : TColor{0, 0, 0, 0});
    TRng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rng.Range(0, static_cast<float>(size)), y = rng.Range(0, static_cast<float>(size));
        // The random values are drawn in a fixed order per star: position, size, brightness,
        // colour. Changing that order or adding a draw reshuffles every star for the same seed.
        const float u = rng.Float();
        // Cubing u makes most stars tiny. With maxRadius 2, u = 0.5 gives a radius of 0.6 and u =
        // 0.93 gives about 1.96.
        const float r = 0.35f + maxRadius * u * u * u;
        const float b = brightness * rng.Range(0.35f, 1.f);
        const TColor col = StarColor(rng);
        // Only stars with u above 0.93, the largest ones, get cross-shaped glints.
        const bool glint = u > 0.93f;
        // Drawn at every wrapped position near an edge, so the tile repeats seamlessly.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const float px = x + dx * size, py = y + dy * size;
                // The margin of 12r + 4 covers the glow (4.5r) and the glint arms (9r), so any
                // copy whose light could reach the tile is drawn.
                if (px < -12 * r - 4 || py < -12 * r - 4 || px > size + 12 * r + 4 || py > size + 12 * r + 4)
                    continue;
                // A soft additive glow is drawn first, then the core, moved halfway toward white
                // so star centres look hot.
                c.Glow(px, py, r * 4.5f, WithAlpha(col, 0.22f * b), 2.f);
                c.FillCircle(px, py, r, Solid(WithAlpha(Mix(col, Rgb(255, 255, 255), 0.5f), b)), TBlend::Add);
                if (glint) {
                    const float len = r * 9;
                    auto fade = [&](float qx, float qy) {
                        // The distance is the larger axis offset, which on each straight arm is
                        // the distance along it. The fade is 0.35 * b at the star and reaches 0 at
                        // the arm's end.
                        const float d = std::max(std::fabs(qx - px), std::fabs(qy - py)) / len;
                        return WithAlpha(col, 0.35f * b * std::pow(Clamp01(1 - d), 2.f));
                    };
                    c.Line(px - len, py, px + len, py, 1.f, fade, TBlend::Add);
                    c.Line(px, py - len, px, py + len, 1.f, fade, TBlend::Add);
                }
            }
    }
    // Additive glows and cores can push channels past 1 where stars overlap. ClampAll brings them
    // back into range before the tile is saved or composited.
    c.ClampAll();
    return c;
}

void MakeBackgrounds(TAssets& out) {
    // Menu and shop backdrop tile, and the statistics tile (the statistics screen tints it).
    TCanvas stars = NebulaTile(512, 901, Rgb(40, 30, 90), Rgb(20, 60, 110), 0.8f, true);
    // The menu tile is an opaque nebula with 700 transparent stars added over it. Both use size
    // 512, so the two wrap together.
    stars.Draw(StarLayer(512, 902, 700, 2.f, 1.f, false), 0, 0, TBlend::Add);
    // AvoidPureBlack runs after the additive star pass so no pixel ends up at exact black.
    stars.AvoidPureBlack();
    out.Picture("Gfx\\BGS\\Stars.jpg", stars);
    TCanvas field = NebulaTile(256, 903, Rgb(50, 60, 110), Rgb(30, 30, 70), 0.6f, true);
    field.Draw(StarLayer(256, 904, 220, 1.6f, 1.f, false), 0, 0, TBlend::Add);
    field.AvoidPureBlack();
    out.Picture("Gfx\\BGS\\BGstarfield.png", field);

    // Scrolling layers of the levels, far to near.
    out.Picture("Gfx\\BGS\\StarsFar.png", StarLayer(512, 911, 500, 0.9f, 0.55f, false));
    out.Picture("Gfx\\BGS\\StarsNear.png", StarLayer(512, 912, 90, 2.4f, 1.f, false));
    out.Picture("Gfx\\BGS\\Dust.png",
                NebulaTile(512, 913, Rgb(150, 170, 220), Rgb(70, 80, 130), 0.8f, false));
    out.Picture("Gfx\\BGS\\RedDust.png",
                NebulaTile(512, 914, Rgb(230, 120, 90), Rgb(110, 40, 60), 0.8f, false));

    // Static backdrops, one per level.
    const TCanvas far = StarLayer(512, 921, 500, 1.2f, 0.8f, false);
    TCanvas space1 = Backdrop(931, Rgb(70, 40, 150), Rgb(40, 110, 190), far);
    Sun(space1, 780, 140, 6, Rgb(170, 200, 255));
    out.Picture("Gfx\\BGS\\Space1.jpg", space1);
    TCanvas space2 = Backdrop(932, Rgb(120, 80, 50), Rgb(90, 70, 60), far);
    // The planet's centre and radius put much of it outside the canvas. Every drawing routine
    // clips to the canvas bounds, so only the part inside shows.
    GasGiant(space2, 860, 620, 260, Rgb(230, 180, 120), Rgb(150, 90, 60), 933);
    out.Picture("Gfx\\BGS\\Space2.jpg", space2);
    TCanvas space3 = Backdrop(934, Rgb(30, 120, 100), Rgb(40, 70, 150), far);
    GasGiant(space3, 120, 160, 120, Rgb(120, 200, 220), Rgb(40, 90, 120), 935);
    out.Picture("Gfx\\BGS\\Space3.jpg", space3);
    TCanvas space4 = Backdrop(936, Rgb(160, 40, 50), Rgb(120, 50, 110), far);
    Sun(space4, 300, 110, 9, Rgb(255, 140, 100));
    out.Picture("Gfx\\BGS\\Space4.jpg", space4);

    // The campaign's later levels, each with its own colours and landmark.
    TCanvas space5 = Backdrop(941, Rgb(30, 130, 130), Rgb(40, 90, 150), far); // relay station: teal
    GasGiant(space5, 150, 640, 210, Rgb(120, 220, 200), Rgb(40, 110, 120), 942);
    Sun(space5, 820, 120, 5, Rgb(180, 255, 240));
    out.Picture("Gfx\\BGS\\Space5.jpg", space5);
    TCanvas space6 = Backdrop(943, Rgb(150, 50, 30), Rgb(120, 70, 30), far); // minefield: embers
    Sun(space6, 700, 260, 14, Rgb(255, 110, 60));
    out.Picture("Gfx\\BGS\\Space6.jpg", space6);
    TCanvas space7 = Backdrop(944, Rgb(40, 130, 60), Rgb(60, 110, 90), far); // convoy route: green
    // The centre at y 900 lies below the 768-pixel canvas, so only the top of this 420-radius
    // planet rises into view as a horizon.
    GasGiant(space7, 520, 900, 420, Rgb(140, 220, 150), Rgb(40, 100, 70), 945);
    out.Picture("Gfx\\BGS\\Space7.jpg", space7);
    TCanvas space8 = Backdrop(946, Rgb(110, 150, 200), Rgb(170, 200, 230), far); // ice ring: pale blue
    RingedPlanet(space8, 760, 200, 110, Rgb(200, 230, 255), Rgb(120, 160, 210), Rgb(220, 240, 255), 947);
    out.Picture("Gfx\\BGS\\Space8.jpg", space8);
    TCanvas space9 = Backdrop(948, Rgb(120, 50, 180), Rgb(80, 40, 160), far); // ion storm: violet
    // Two bolts start at or near the top edge. Separate seeds give them different shapes.
    Lightning(space9, 180, 0, 330, 520, 949, Rgb(200, 160, 255, 0.9f));
    Lightning(space9, 700, 60, 610, 430, 950, Rgb(170, 140, 255, 0.8f));
    out.Picture("Gfx\\BGS\\Space9.jpg", space9);
    TCanvas space10 = Backdrop(951, Rgb(90, 80, 70), Rgb(70, 70, 80), far); // graveyard: ash
    // A moon-like sphere whose surface has no stripes. The Fbm term mixes grey tones and the same
    // lighting form as GasGiant shades it.
    DrawSphere(space10, 240, 180, 90, Rgb(150, 150, 160, 0.2f), 1.1f, [&](float dx, float dy, float nz) {
        const float light = Clamp01(0.6f * dx - 0.4f * dy + 0.5f * nz);
        const float craters = Fbm(dx * 5 + 3, dy * 5 + 3, 952, 4);
        return Scale(Mix(Rgb(90, 88, 92), Rgb(170, 165, 160), craters), 0.1f + 0.9f * light);
    });
    out.Picture("Gfx\\BGS\\Space10.jpg", space10);
    TCanvas space11 = Backdrop(953, Rgb(150, 120, 40), Rgb(40, 120, 150), far); // jump gate: gold and cyan
    // The gate is centred horizontally on the 1024-wide backdrop.
    GateRing(space11, 512, 230, 230);
    out.Picture("Gfx\\BGS\\Space11.jpg", space11);
    TCanvas space12 = Backdrop(954, Rgb(150, 20, 50), Rgb(90, 20, 110), far); // the fleet's heart: crimson
    BlackHole(space12, 430, 200, 34);
    out.Picture("Gfx\\BGS\\Space12.jpg", space12);

    // Tinted dust layers for the later levels, and drifting wreckage.
    out.Picture("Gfx\\BGS\\TealDust.png", NebulaTile(512, 961, Rgb(90, 230, 210), Rgb(30, 110, 120), 0.8f, false));
    out.Picture("Gfx\\BGS\\GreenDust.png", NebulaTile(512, 962, Rgb(130, 230, 120), Rgb(40, 110, 60), 0.8f, false));
    out.Picture("Gfx\\BGS\\IceDust.png", NebulaTile(512, 963, Rgb(220, 240, 255), Rgb(110, 150, 210), 0.8f, false));
    out.Picture("Gfx\\BGS\\VioletDust.png", NebulaTile(512, 964, Rgb(200, 130, 255), Rgb(90, 40, 170), 0.8f, false));
    out.Picture("Gfx\\BGS\\GoldDust.png", NebulaTile(512, 965, Rgb(255, 210, 120), Rgb(140, 100, 40), 0.8f, false));
    out.Picture("Gfx\\BGS\\Debris.png", DebrisLayer(512, 966));
}

} // namespace assetgen
