// What the rasteriser's row loops share: the source rectangle as they read it, the paint
// as they apply it, and the vector loop for the busiest case (a smoothly sampled picture
// blended, added or modulated), which the processor may or may not be able to run.
#pragma once

#include "platform/detail/SoftwareRaster.h"

#include <cstdint>
#include <cstring>

struct TRowSource {
    const uint8_t* base; // the rectangle's top-left texel, bytes R, G, B, A
    int stride;          // in pixels
    int width, height;

    uint32_t At(int x, int y) const {
        uint32_t texel;
        std::memcpy(&texel, base + (size_t(y) * size_t(stride) + size_t(x)) * 4, 4);
        return texel;
    }
};

struct TModulation {
    uint32_t red, green, blue, alpha;
    bool tinted; // colour other than white
};

// A run of `count` pixels of one row, every one of whose centres maps inside the source:
// u and v (16.16 texels) at the first pixel's centre, du and dv from one pixel to the next.
struct TRowRun {
    uint32_t* pixels;
    int count;
    int64_t u, v, du, dv;
};

// Where a row of a quad starts: whether any pixel centre of the row, between the clip's
// columns, may map inside the source (a pixel to spare at either end), the columns
// from..to, and u and v (16.16) at column from's centre.
struct TRowStart {
    bool any;
    int from, to;
    int64_t u, v;
};

// The start of row y of a quad placed by `map` on a source of width x height texels, for
// the clip's columns [left, right).
TRowStart RowStart(const TRasterMap& map, double width, double height, int left, int right, int y);

// True when this processor runs the vector loops (and the tests have not turned them off).
bool RasterVectorLoops();
// For the tests: draw with the plain loops only, or let the processor decide again.
void SetRasterVectorLoops(bool allowed);

// Bilinear runs of one quad (blended, added or modulated; not a plain copy), all with the
// same du and dv, eight pixels at a time, exactly as the plain loop computes them.
// Returns false, having drawn nothing, when the vector loops cannot take this source.
bool LinearRunsVector(TRasterBlend blend, const TRowRun* runs, int count, const TRowSource& source,
                      const TModulation& mod);

// The starts of `count` rows (at most eight) from row y on, for the clip's columns
// [left, right), exactly as the plain row set-up computes each. False when the vector
// loops cannot run.
bool RowStartsVector(const TRasterMap& map, double width, double height, int left, int right, int y,
                     int count, TRowStart* out);

// Lays `count` texels (bytes R, G, B, A) over a row of screen pixels as SDL's blitter lays
// a picture with alpha, blended and unmodulated: alpha 0 leaves the pixel, 255 replaces
// it (alpha 255), and between, d + (s - d) * a / 256 per channel (rounded down) and
// alpha a + da * (255 - a) / 256. Returns how many pixels from the start it did: a
// multiple of eight, or none without vector loops.
int BlendRowVector(uint32_t* screen, const uint8_t* rgba, int count);
