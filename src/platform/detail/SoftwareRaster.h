// Our own rasteriser for the headless screen: a texture quad, placed by an affine map,
// drawn straight into 32-bit ARGB pixels with the renderer's colour, alpha and blend
// rules. SDL's software renderer builds a turned or scaled copy of the whole picture for
// every such draw (and a scaled one that crosses the screen's edge at its full size);
// this walks only the screen pixels the quad covers inside the clip rectangle, so the
// cost of a draw is bounded by the visible area, however large the quad.
#pragma once

#include <algorithm>
#include <cstdint>

// 32-bit pixels, A R G B from the high byte down, `pitch` pixels a row.
struct TRasterTarget {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A rectangle of RGBA bytes (R, G, B, A a pixel) `stride` pixels a row.
struct TRasterSource {
    const uint8_t* rgba = nullptr;
    int stride = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool thresholded = false; // alpha cut at 128 to 0 or 255 (the mask blend)
    bool linear = false;      // bilinear sampling instead of the nearest texel
};

enum class TRasterBlend { None, Blend, Add, Mod };

struct TRasterPaint {
    uint8_t red = 255, green = 255, blue = 255, alpha = 255; // colour and alpha modulation
    TRasterBlend blend = TRasterBlend::Blend;
};

// Maps a screen point to the source rectangle: u = ux * x + uy * y + u0 (in texels from
// the rectangle's left edge), v likewise.
struct TRasterMap {
    double ux = 1, uy = 0, u0 = 0;
    double vx = 0, vy = 1, v0 = 0;
};

struct TRasterClip {
    int x = 0, y = 0, w = 0, h = 0;
};

// Which rows a drawer takes when several share the screen: the rows are dealt out in
// bands of 2^RASTER_BAND_SHIFT, band b to drawer b % drawers. Every pixel still gets the
// same operations in the same order, whoever draws it.
constexpr int RASTER_BAND_SHIFT = 3;
// The most drawers (cores) that share a screen. We have measured two; beyond four they
// would mostly wait on the screen's memory rather than draw, we expect, and we have not
// measured it.
constexpr int MAX_RASTER_DRAWERS = 4;
struct TRasterRows {
    int drawer = 0;
    int drawers = 1;
};

// Calls rows(from, to) for each stretch of rows [from, to) inside [top, bottom) (top >= 0)
// that belongs to this drawer, from the top down.
template <typename Rows>
void ForEachOwnBand(int top, int bottom, const TRasterRows& share, const Rows& rows) {
    constexpr int BAND = 1 << RASTER_BAND_SHIFT;
    if (top >= bottom) return;
    const int firstBand = top >> RASTER_BAND_SHIFT, owner = firstBand % share.drawers;
    int band = firstBand + (share.drawer - owner + share.drawers) % share.drawers;
    for (; int64_t(band) * BAND < bottom; band += share.drawers)
        rows(std::max(band * BAND, top), int(std::min<int64_t>(int64_t(band + 1) * BAND, bottom)));
}

// Fills every pixel of the clip rectangle (in the drawer's rows) whose centre maps
// inside the source rectangle.
void RasterQuad(const TRasterTarget& target, const TRasterClip& clip, const TRasterSource& source,
                const TRasterMap& map, const TRasterPaint& paint, const TRasterRows& rows = {});
