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
    TCanvas c(size, size);
    const int period = 4;
    c.Shade(0, 0, size - 1, size - 1, [&](float x, float y) {
        const float u = x / size * period, v = y / size * period;
        const float n = Fbm(u, v, seed, 5, period, period);
        const float m = Fbm(u * 2 + 0.5f, v * 2 + 0.5f, seed + 31, 4, period * 2, period * 2);
        const float cloud = SmoothStep(0.4f, 0.85f, n) * density;
        const float veil = SmoothStep(0.45f, 0.9f, m) * density * 0.5f;
        if (opaque) {
            return TColor{0.012f + a.r * cloud + b.r * veil, 0.016f + a.g * cloud + b.g * veil,
                          0.04f + a.b * cloud + b.b * veil, 1};
        }
        const float alpha = Clamp01(cloud * 0.55f + veil * 0.4f);
        return TColor{Lerp(b.r, a.r, Clamp01(cloud * 2)), Lerp(b.g, a.g, Clamp01(cloud * 2)),
                      Lerp(b.b, a.b, Clamp01(cloud * 2)), alpha};
    });
    return c;
}

TCanvas Backdrop(uint32_t seed, const TColor& a, const TColor& b, const TCanvas& stars) {
    TCanvas c(1024, 768, Rgb(2, 3, 8));
    c.Shade(0, 0, 1023, 767, [&](float x, float y) {
        const float n = Fbm(x / 300.f, y / 300.f, seed, 6);
        const float m = Fbm(x / 120.f + 4, y / 120.f + 8, seed + 5, 5);
        const float cloud = SmoothStep(0.4f, 0.88f, n);
        const float veil = SmoothStep(0.5f, 0.9f, m) * cloud;
        return TColor{0.01f + a.r * cloud * 0.6f + b.r * veil, 0.012f + a.g * cloud * 0.6f + b.g * veil,
                      0.03f + a.b * cloud * 0.6f + b.b * veil, 1};
    });
    c.TileOver(stars, TBlend::Add, 0.4f);
    return c;
}

void Sun(TCanvas& c, float x, float y, float r, const TColor& col) {
    c.Glow(x, y, r * 10, WithAlpha(col, 0.18f), 2.5f);
    c.Glow(x, y, r * 4, WithAlpha(col, 0.45f), 2.f);
    c.Glow(x, y, r, Rgb(255, 255, 250, 1), 0.8f);
    c.Line(
        x - r * 12, y, x + r * 12, y, 1.2f,
        [&](float px, float) {
            return WithAlpha(col, 0.5f * std::pow(1 - std::min(1.f, std::fabs(px - x) / (r * 12)), 2.f));
        },
        TBlend::Add);
}

void GasGiant(TCanvas& c, float cx, float cy, float r, const TColor& lit, const TColor& band, uint32_t seed) {
    DrawSphere(c, cx, cy, r, WithAlpha(Mix(lit, Rgb(255, 255, 255), 0.3f), 0.35f), 1.15f,
               [&](float dx, float dy, float nz) {
                   const float light = Clamp01(0.55f * dx - 0.45f * dy + 0.55f * nz);
                   const float stripes = 0.5f + 0.5f * std::sin(dy * 14 + 3 * Fbm(dx * 4, dy * 12, seed, 4));
                   return Scale(Mix(band, lit, stripes), 0.08f + 0.95f * light);
               });
}

} // namespace

TCanvas StarLayer(int size, uint32_t seed, int count, float maxRadius, float brightness, bool opaque) {
    TCanvas c(size, size, opaque ? Rgb(2, 3, 9) : TColor{0, 0, 0, 0});
    TRng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rng.Range(0, static_cast<float>(size)), y = rng.Range(0, static_cast<float>(size));
        const float u = rng.Float();
        const float r = 0.35f + maxRadius * u * u * u;
        const float b = brightness * rng.Range(0.35f, 1.f);
        const TColor col = StarColor(rng);
        const bool glint = u > 0.93f;
        // Drawn at every wrapped position near an edge, so the tile repeats seamlessly.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const float px = x + dx * size, py = y + dy * size;
                if (px < -12 * r - 4 || py < -12 * r - 4 || px > size + 12 * r + 4 || py > size + 12 * r + 4)
                    continue;
                c.Glow(px, py, r * 4.5f, WithAlpha(col, 0.22f * b), 2.f);
                c.FillCircle(px, py, r, Solid(WithAlpha(Mix(col, Rgb(255, 255, 255), 0.5f), b)), TBlend::Add);
                if (glint) {
                    const float len = r * 9;
                    auto fade = [&](float qx, float qy) {
                        const float d = std::max(std::fabs(qx - px), std::fabs(qy - py)) / len;
                        return WithAlpha(col, 0.35f * b * std::pow(Clamp01(1 - d), 2.f));
                    };
                    c.Line(px - len, py, px + len, py, 1.f, fade, TBlend::Add);
                    c.Line(px, py - len, px, py + len, 1.f, fade, TBlend::Add);
                }
            }
    }
    c.ClampAll();
    return c;
}

void MakeBackgrounds(TAssets& out) {
    // Menu and shop backdrop tile, and the statistics tile (the statistics screen tints it).
    TCanvas stars = NebulaTile(512, 901, Rgb(40, 30, 90), Rgb(20, 60, 110), 0.8f, true);
    stars.Draw(StarLayer(512, 902, 700, 2.f, 1.f, false), 0, 0, TBlend::Add);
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
    GasGiant(space2, 860, 620, 260, Rgb(230, 180, 120), Rgb(150, 90, 60), 933);
    out.Picture("Gfx\\BGS\\Space2.jpg", space2);
    TCanvas space3 = Backdrop(934, Rgb(30, 120, 100), Rgb(40, 70, 150), far);
    GasGiant(space3, 120, 160, 120, Rgb(120, 200, 220), Rgb(40, 90, 120), 935);
    out.Picture("Gfx\\BGS\\Space3.jpg", space3);
    TCanvas space4 = Backdrop(936, Rgb(160, 40, 50), Rgb(120, 50, 110), far);
    Sun(space4, 300, 110, 9, Rgb(255, 140, 100));
    out.Picture("Gfx\\BGS\\Space4.jpg", space4);
}

} // namespace assetgen
