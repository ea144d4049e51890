// The inner loops work on whole 32-bit pixels, two 8-bit channels at a time in the two
// 16-bit halves of a word (red and blue, alpha and green), in 16.16 fixed point along
// a row. One loop is compiled for each blend mode and way of sampling.
#include "platform/detail/SoftwareRaster.h"
#include "platform/detail/RasterRows.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t LOW_LANES = 0x00ff00ffu;
constexpr int64_t ONE = 65536; // 1.0 in 16.16

// x / 255, rounded, in both 16-bit lanes (each at most 255 * 255).
inline uint32_t LanesDiv255(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & LOW_LANES)) >> 8) & LOW_LANES;
}

inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A texel of the source (bytes R, G, B, A) as a screen pixel (A, R, G, B from the top).
inline uint32_t ToScreenOrder(uint32_t rgba) {
    return (rgba & 0xff00ff00u) | ((rgba >> 16) & 0xffu) | ((rgba & 0xffu) << 16);
}

// The mix of p and q by weight w of q (0..256), per channel.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t rb = (((p & LOW_LANES) * (256 - w) + (q & LOW_LANES) * w) >> 8) & LOW_LANES;
    const uint32_t ag = (((p >> 8) & LOW_LANES) * (256 - w) + ((q >> 8) & LOW_LANES) * w) & ~LOW_LANES;
    return rb | ag;
}

enum class TSampling { Nearest, Linear, NearestCut };

template <TSampling Sampling> inline uint32_t Sample(const TRowSource& source, int64_t u, int64_t v) {
    if constexpr (Sampling == TSampling::Linear) {
        // Texel centres lie at half-integers; the edge texels repeat outward.
        const int64_t fu = u - ONE / 2, fv = v - ONE / 2;
        const int64_t x0 = fu >> 16, y0 = fv >> 16;
        const uint32_t wx = x0 < 0 ? 0 : uint32_t((fu >> 8) & 255),
                       wy = y0 < 0 ? 0 : uint32_t((fv >> 8) & 255);
        const int left = int(std::max<int64_t>(x0, 0)), top = int(std::max<int64_t>(y0, 0));
        const int right = std::min(left + 1, source.width - 1), bottom = std::min(top + 1, source.height - 1);
        const uint32_t upper = Lerp(source.At(left, top), source.At(right, top), wx);
        const uint32_t lower = Lerp(source.At(left, bottom), source.At(right, bottom), wx);
        return ToScreenOrder(Lerp(upper, lower, wy));
    } else {
        const uint32_t texel = ToScreenOrder(source.At(int(u >> 16), int(v >> 16)));
        if constexpr (Sampling == TSampling::NearestCut)
            return (texel & 0x00ffffffu) | (texel >= 0x80000000u ? 0xff000000u : 0);
        return texel;
    }
}

template <TRasterBlend Blend> inline void Put(uint32_t& pixel, uint32_t texel, const TModulation& mod) {
    const uint32_t sa = Div255((texel >> 24) * mod.alpha);
    // A transparent texel changes nothing when blended or added; shading multiplies by
    // every texel, transparent or not, as the window's renderer does.
    if constexpr (Blend == TRasterBlend::Blend || Blend == TRasterBlend::Add)
        if (sa == 0) return;
    uint32_t colour = texel & 0x00ffffffu;
    if (mod.tinted)
        colour = (Div255(((texel >> 16) & 255) * mod.red) << 16) |
                 (Div255(((texel >> 8) & 255) * mod.green) << 8) | Div255((texel & 255) * mod.blue);
    const uint32_t dst = pixel;
    if constexpr (Blend == TRasterBlend::None) {
        pixel = (sa << 24) | colour;
    } else if constexpr (Blend == TRasterBlend::Blend) {
        const uint32_t keep = 255 - sa;
        // The source's alpha lane counts as 255: the result's alpha is sa + da * keep / 255.
        const uint32_t rb = LanesDiv255((colour & LOW_LANES) * sa + (dst & LOW_LANES) * keep);
        const uint32_t ag =
            LanesDiv255((((colour >> 8) & 255) | 0x00ff0000u) * sa + ((dst >> 8) & LOW_LANES) * keep);
        pixel = rb | (ag << 8);
    } else if constexpr (Blend == TRasterBlend::Add) {
        const uint32_t rb = (dst & LOW_LANES) + LanesDiv255((colour & LOW_LANES) * sa);
        const uint32_t g = ((dst >> 8) & 255) + Div255(((colour >> 8) & 255) * sa);
        const uint32_t saturated = ((rb & 0x01000100u) >> 8) * 255;
        pixel = (dst & 0xff000000u) | ((rb | saturated) & LOW_LANES) | (std::min(g, 255u) << 8);
    } else {
        const uint32_t r = Div255(((colour >> 16) & 255) * ((dst >> 16) & 255));
        const uint32_t g = Div255(((colour >> 8) & 255) * ((dst >> 8) & 255));
        const uint32_t b = Div255((colour & 255) * (dst & 255));
        pixel = (dst & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
}

// Narrows the pixel columns [first, last] of a row to those whose centres may map inside
// [0, size) along one source axis, where the axis value at column x's centre is
// base + step * (x + 0.5). The bounds are generous by a pixel; the loop tests each pixel
// exactly. Returns false when no column is left.
bool Span(double base, double step, double size, double& first, double& last) {
    if (step == 0) return base >= 0 && base < size;
    double from = (0 - base) / step, to = (size - base) / step; // centre positions
    if (step < 0) std::swap(from, to);
    first = std::max(first, std::floor(from - 0.5));
    last = std::min(last, std::ceil(to - 0.5));
    return first <= last;
}

// value in 16.16, rounded half away from zero (as llround, without the library call).
// Below 2^53 the truncated part is exact, and so is the fraction left over.
int64_t Fixed(double value) {
    const double scaled = std::clamp(value * double(ONE), -9.0e15, 9.0e15);
    if (std::isnan(scaled)) return 0;
    int64_t whole = int64_t(scaled);
    const double fraction = scaled - double(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return whole;
}

// Narrows a run to the pixels whose centres map inside the source. Along a row u and v
// are linear in x, so those pixels are one unbroken stretch: only the ends need trimming.
bool TrimToSource(TRowRun& run, uint64_t uLimit, uint64_t vLimit) {
    const auto inside = [&](int64_t u, int64_t v) { return uint64_t(u) < uLimit && uint64_t(v) < vLimit; };
    while (run.count > 0 && !inside(run.u, run.v)) {
        ++run.pixels, --run.count;
        run.u += run.du, run.v += run.dv;
    }
    while (run.count > 0 && !inside(run.u + run.du * (run.count - 1), run.v + run.dv * (run.count - 1)))
        --run.count;
    return run.count > 0;
}

template <TRasterBlend Blend, TSampling Sampling>
void DrawRun(const TRowRun& run, const TRowSource& source, const TModulation& mod) {
    int64_t u = run.u, v = run.v;
    for (int x = 0; x < run.count; ++x, u += run.du, v += run.dv)
        Put<Blend>(run.pixels[x], Sample<Sampling>(source, u, v), mod);
}

// Runs gathered for the vector loops, which set up once for many rows of a quad.
template <TRasterBlend Blend> class TRunBatch {
public:
    TRunBatch(const TRowSource& source, const TModulation& mod) : source(source), mod(mod) {}
    TRunBatch(const TRunBatch&) = delete;
    TRunBatch& operator=(const TRunBatch&) = delete;

    void Add(const TRowRun& run) {
        runs[count++] = run;
        if (count == CAPACITY) Draw();
    }

    // Draws the runs still held.
    void Draw() {
        if (count > 0 && !LinearRunsVector(Blend, runs, count, source, mod))
            for (int i = 0; i < count; ++i) DrawRun<Blend, TSampling::Linear>(runs[i], source, mod);
        count = 0;
    }

private:
    static constexpr int CAPACITY = 32;
    const TRowSource& source;
    const TModulation& mod;
    TRowRun runs[CAPACITY];
    int count = 0;
};

template <TRasterBlend Blend, TSampling Sampling>
void DrawRows(const TRasterTarget& target, int left, int top, int right, int bottom, const TRowSource& source,
              const TRasterMap& map, const TModulation& mod, const TRasterRows& share) {
    const double width = source.width, height = source.height;
    const uint64_t uLimit = uint64_t(source.width) << 16, vLimit = uint64_t(source.height) << 16;
    // Steps are held below 2^30 texels a pixel: still larger than any picture, so a quad
    // that thin keeps at most one pixel of a row, and the sums along a row (a few pixels
    // at such steps) stay far from overflowing.
    constexpr int64_t MAX_STEP = int64_t(1) << 46;
    const int64_t du = std::clamp(Fixed(map.ux), -MAX_STEP, MAX_STEP);
    const int64_t dv = std::clamp(Fixed(map.vx), -MAX_STEP, MAX_STEP);
    constexpr bool VECTOR_LOOP = Sampling == TSampling::Linear && Blend != TRasterBlend::None;
    const bool vectorLoops = RasterVectorLoops();
    TRunBatch<Blend> batch(source, mod);
    ForEachOwnBand(top, bottom, share, [&](int bandTop, int bandEnd) {
        TRowStart starts[1 << RASTER_BAND_SHIFT];
        const int rows = bandEnd - bandTop;
        if (!vectorLoops || !RowStartsVector(map, width, height, left, right, bandTop, rows, starts))
            for (int row = 0; row < rows; ++row)
                starts[row] = RowStart(map, width, height, left, right, bandTop + row);
        for (int row = 0; row < rows; ++row) {
            const TRowStart& start = starts[row];
            if (!start.any) continue;
            TRowRun run{target.pixels + size_t(bandTop + row) * size_t(target.pitch) + start.from,
                        start.to - start.from + 1,
                        start.u,
                        start.v,
                        du,
                        dv};
            if (!TrimToSource(run, uLimit, vLimit)) continue;
            if constexpr (VECTOR_LOOP)
                if (vectorLoops) {
                    batch.Add(run);
                    continue;
                }
            DrawRun<Blend, Sampling>(run, source, mod);
        }
    });
    batch.Draw();
}

template <TRasterBlend Blend>
void DrawRowsSampled(const TRasterTarget& target, int left, int top, int right, int bottom,
                     const TRowSource& rows, const TRasterSource& source, const TRasterMap& map,
                     const TModulation& mod, const TRasterRows& share) {
    if (source.thresholded)
        DrawRows<Blend, TSampling::NearestCut>(target, left, top, right, bottom, rows, map, mod, share);
    else if (source.linear)
        DrawRows<Blend, TSampling::Linear>(target, left, top, right, bottom, rows, map, mod, share);
    else
        DrawRows<Blend, TSampling::Nearest>(target, left, top, right, bottom, rows, map, mod, share);
}
} // namespace

TRowStart RowStart(const TRasterMap& map, double width, double height, int left, int right, int y) {
    const double cy = y + 0.5;
    const double uBase = map.uy * cy + map.u0, vBase = map.vy * cy + map.v0;
    double first = left, last = right - 1;
    if (!Span(uBase, map.ux, width, first, last) || !Span(vBase, map.vx, height, first, last))
        return {false, 0, 0, 0, 0};
    const int from = int(first), to = int(last);
    return {true, from, to, Fixed(uBase + map.ux * (from + 0.5)), Fixed(vBase + map.vx * (from + 0.5))};
}

void RasterQuad(const TRasterTarget& target, const TRasterClip& clip, const TRasterSource& source,
                const TRasterMap& map, const TRasterPaint& paint, const TRasterRows& share) {
    if (!target.pixels || !source.rgba || source.width <= 0 || source.height <= 0) return;
    if (share.drawers < 1 || share.drawer < 0 || share.drawer >= share.drawers) return;
    // A scale so small that its inverse overflows covers no pixel centre.
    for (const double value : {map.ux, map.uy, map.u0, map.vx, map.vy, map.v0})
        if (!std::isfinite(value)) return;
    const int left = std::max(clip.x, 0), top = std::max(clip.y, 0);
    const int right = int(std::min<int64_t>(int64_t(clip.x) + clip.w, target.width));
    const int bottom = int(std::min<int64_t>(int64_t(clip.y) + clip.h, target.height));
    if (left >= right || top >= bottom) return;
    const TRowSource rows{source.rgba +
                              (size_t(source.top) * size_t(source.stride) + size_t(source.left)) * 4,
                          source.stride, source.width, source.height};
    const TModulation mod{paint.red, paint.green, paint.blue, paint.alpha,
                          (paint.red & paint.green & paint.blue) != 255};
    using TDraw = decltype(&DrawRowsSampled<TRasterBlend::None>);
    constexpr TDraw DRAW_BY_BLEND[] = {
        DrawRowsSampled<TRasterBlend::None>, DrawRowsSampled<TRasterBlend::Blend>,
        DrawRowsSampled<TRasterBlend::Add>, DrawRowsSampled<TRasterBlend::Mod>};
    DRAW_BY_BLEND[int(paint.blend)](target, left, top, right, bottom, rows, source, map, mod, share);
}
