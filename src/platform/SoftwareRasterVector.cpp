// The rasteriser's vector loops: eight pixels at a time with AVX2, chosen at run time so
// that the program still runs (on the plain loops) on a processor without it. Every step
// is the plain loop's integer arithmetic, channel by channel in 16-bit lanes, so both
// give the same pixels to the bit; the tests hold them to that.
#include "platform/detail/RasterRows.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORVANTA_RASTER_AVX2 1
#endif

namespace {
std::atomic<bool> vectorLoopsAllowed{true};

#if ORVANTA_RASTER_AVX2
#define AVX2 __attribute__((target("avx2")))
// For the per-pixel steps: left to itself the compiler makes some of them calls, which
// hand their results back through memory and stall the loop on the gathers' latency.
#define AVX2_INLINE __attribute__((target("avx2"), always_inline))

// x / 255, rounded, in every 16-bit lane (each at most 255 * 255).
AVX2 inline __m256i Div255(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// (p * (256 - w) + q * w) >> 8 per channel; w holds each pixel's weight in all its lanes.
AVX2 inline __m256i Lerp(__m256i p, __m256i q, __m256i w) {
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, keep), _mm256_mullo_epi16(q, w)), 8);
}

// Eight texels' channels as 16-bit lanes: `low` gets pixels 0, 1, 4, 5 and `high` 2, 3,
// 6, 7 (AVX2 unpacks within each 128-bit half; packing undoes it in the same way).
struct TWide {
    __m256i low, high;
};

AVX2 inline TWide Widen(__m256i texels) {
    const __m256i zero = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(texels, zero), _mm256_unpackhi_epi8(texels, zero)};
}

// A 32-bit value a pixel (below 2^16) spread over that pixel's four lanes.
AVX2 inline TWide Spread(__m256i perPixel) {
    const __m256i pairs = _mm256_or_si256(perPixel, _mm256_slli_epi32(perPixel, 16));
    return {_mm256_unpacklo_epi32(pairs, pairs), _mm256_unpackhi_epi32(pairs, pairs)};
}

AVX2 inline TWide Lerp(const TWide& p, const TWide& q, const TWide& w) {
    return {Lerp(p.low, q.low, w.low), Lerp(p.high, q.high, w.high)};
}

// Lanes R, G, B, A of a texel to the screen's B, G, R, A.
AVX2 inline __m256i ToScreenOrder(__m256i lanes) {
    constexpr int ORDER = _MM_SHUFFLE(3, 0, 1, 2);
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lanes, ORDER), ORDER);
}

// Each pixel's alpha lane copied into its other three.
AVX2 inline __m256i AlphaEverywhere(__m256i lanes) {
    constexpr int ALPHA = _MM_SHUFFLE(3, 3, 3, 3);
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lanes, ALPHA), ALPHA);
}

struct TPaintLanes {
    __m256i alpha; // the alpha modulation in every lane
    __m256i tint;  // blue, green, red, 255 a pixel
    bool tinted;
};

// One sampled and modulated half of eight pixels: the colour (alpha lane untouched) and
// the source alpha sa in all four lanes of each pixel.
struct TPainted {
    __m256i colour, sa;
};

AVX2 inline TPainted Paint(__m256i sample, const TPaintLanes& paint) {
    const __m256i lanes = ToScreenOrder(sample);
    const __m256i sa = Div255(_mm256_mullo_epi16(AlphaEverywhere(lanes), paint.alpha));
    return {paint.tinted ? Div255(_mm256_mullo_epi16(lanes, paint.tint)) : lanes, sa};
}

// In the screen's lane order (blue, green, red, alpha): the alpha lane, and 255 in it.
AVX2 inline __m256i AlphaLane() {
    return _mm256_set1_epi64x(int64_t(0xffff) << 48);
}

// The colour with 255 in its alpha lane.
AVX2 inline __m256i WithOpaqueAlpha(__m256i colour) {
    return _mm256_or_si256(_mm256_andnot_si256(AlphaLane(), colour), _mm256_set1_epi64x(int64_t(255) << 48));
}

// Blending: the source's alpha lane counts as 255, so the result's alpha is
// sa + da * (255 - sa) / 255.
AVX2 inline __m256i Blended(const TPainted& src, __m256i dst) {
    const __m256i colour = WithOpaqueAlpha(src.colour);
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), src.sa);
    return Div255(_mm256_add_epi16(_mm256_mullo_epi16(colour, src.sa), _mm256_mullo_epi16(dst, keep)));
}

// Adding: the alpha lane adds nothing (the caller's saturating add keeps channels at 255).
AVX2 inline __m256i Added(const TPainted& src) {
    return _mm256_andnot_si256(AlphaLane(), Div255(_mm256_mullo_epi16(src.colour, src.sa)));
}

// Modulating: each colour channel times the screen's, whatever the source's alpha; the
// alpha lane (255 times the screen's) stays.
AVX2 inline __m256i Modulated(const TPainted& src, __m256i dst) {
    return Div255(_mm256_mullo_epi16(WithOpaqueAlpha(src.colour), dst));
}

AVX2 inline TWide Texels(const int* texels, __m256i rowStart, __m256i column) {
    return Widen(_mm256_i32gather_epi32(texels, _mm256_add_epi32(rowStart, column), 4));
}

// What stays the same along a run.
struct TLinearSetup {
    __m256i half, zero, one, byteMask, lastColumn, lastRow, stride;
    __m256i lastPair;   // the last texel with a right neighbour
    bool pairs;         // the picture is at least two texels wide
    const int* texels;
    TPaintLanes paint;
};

// A texel and its right neighbour lie side by side: one 64-bit gather fetches both for
// four pixels. The pixels are taken in the order 0, 1, 4, 5 and 2, 3, 6, 7, so that
// separating lefts from rights gives the two halves of TWide as they are laid out.
struct TPairs {
    TWide left, right;
};

AVX2 inline void SplitPairs(__m256i pairs, __m256i& left, __m256i& right) {
    const TWide wide = Widen(pairs); // [l0 r0 | l4 r4] and [l1 r1 | l5 r5], a pair a 64-bit half
    left = _mm256_unpacklo_epi64(wide.low, wide.high);
    right = _mm256_unpackhi_epi64(wide.low, wide.high);
}

AVX2 inline TPairs GatherPairs(const int* texels, __m256i at) {
    const __m256i order = _mm256_permutevar8x32_epi32(at, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
    const auto* base = reinterpret_cast<const long long*>(texels);
    TPairs pairs;
    SplitPairs(_mm256_i32gather_epi64(base, _mm256_castsi256_si128(order), 4), pairs.left.low, pairs.right.low);
    SplitPairs(_mm256_i32gather_epi64(base, _mm256_extracti128_si256(order, 1), 4), pairs.left.high,
               pairs.right.high);
    return pairs;
}

// Eight pixels' bilinear samples at the positions (u, v), as 16-bit lanes. The texels
// read are clamped into the rectangle, so positions past the run's end read nothing
// outside it.
AVX2_INLINE inline TWide SampleLinear(const TLinearSetup& setup, __m256i u, __m256i v) {
    // Texel centres lie at half-integers; the edge texels repeat outward.
    const __m256i fu = _mm256_sub_epi32(u, setup.half), fv = _mm256_sub_epi32(v, setup.half);
    const __m256i x0 = _mm256_srai_epi32(fu, 16), y0 = _mm256_srai_epi32(fv, 16);
    const __m256i wx = _mm256_andnot_si256(_mm256_srai_epi32(x0, 31),
                                           _mm256_and_si256(_mm256_srli_epi32(fu, 8), setup.byteMask));
    const __m256i wy = _mm256_andnot_si256(_mm256_srai_epi32(y0, 31),
                                           _mm256_and_si256(_mm256_srli_epi32(fv, 8), setup.byteMask));
    const __m256i left = _mm256_min_epi32(_mm256_max_epi32(x0, setup.zero), setup.lastColumn);
    const __m256i top = _mm256_min_epi32(_mm256_max_epi32(y0, setup.zero), setup.lastRow);
    const __m256i bottom = _mm256_min_epi32(_mm256_add_epi32(top, setup.one), setup.lastRow);
    const __m256i upperRow = _mm256_mullo_epi32(top, setup.stride);
    const __m256i lowerRow = _mm256_mullo_epi32(bottom, setup.stride);
    if (setup.pairs) {
        // At the last column the texel has no right neighbour and repeats: the pair one to
        // the left, weighted wholly to its right texel, gives the same.
        const __m256i pair = _mm256_min_epi32(left, setup.lastPair);
        const __m256i atEdge = _mm256_cmpgt_epi32(left, setup.lastPair);
        const TWide across = Spread(_mm256_blendv_epi8(wx, _mm256_set1_epi32(256), atEdge));
        const TPairs upper = GatherPairs(setup.texels, _mm256_add_epi32(upperRow, pair));
        const TPairs lower = GatherPairs(setup.texels, _mm256_add_epi32(lowerRow, pair));
        return Lerp(Lerp(upper.left, upper.right, across), Lerp(lower.left, lower.right, across), Spread(wy));
    }
    const __m256i right = _mm256_min_epi32(_mm256_add_epi32(left, setup.one), setup.lastColumn);
    const TWide across = Spread(wx);
    const TWide upper =
        Lerp(Texels(setup.texels, upperRow, left), Texels(setup.texels, upperRow, right), across);
    const TWide lower =
        Lerp(Texels(setup.texels, lowerRow, left), Texels(setup.texels, lowerRow, right), across);
    return Lerp(upper, lower, Spread(wy));
}

// An upright run at the picture's own size (u steps one texel a pixel, v stays): every
// pixel reads the same two rows with the same weights, one texel further along, so eight
// neighbouring texels are loaded as they lie instead of gathered.
struct TUprightRun {
    const int *upperRow, *lowerRow;
    TWide across, down; // the weights, the same for every pixel
};

AVX2 inline TUprightRun UprightRun(const TLinearSetup& setup, const TRowRun& run, const TRowSource& source) {
    const int64_t fu = run.u - 32768, fv = run.v - 32768;
    const int64_t y0 = fv >> 16;
    const int top = int(std::clamp<int64_t>(y0, 0, source.height - 1));
    const int bottom = std::min(top + 1, source.height - 1);
    const int wy = y0 < 0 ? 0 : int((fv >> 8) & 255);
    return {setup.texels + size_t(top) * size_t(source.stride),
            setup.texels + size_t(bottom) * size_t(source.stride),
            Spread(_mm256_set1_epi32(int((fu >> 8) & 255))), Spread(_mm256_set1_epi32(wy))};
}

AVX2 inline TWide Loaded(const int* texels) {
    return Widen(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels)));
}

// Eight pixels of an upright run whose left texels are `left` to `left + 7`, all with a
// right neighbour inside the picture.
AVX2 inline TWide SampleUpright(const TUprightRun& row, int left) {
    const TWide upper = Lerp(Loaded(row.upperRow + left), Loaded(row.upperRow + left + 1), row.across);
    const TWide lower = Lerp(Loaded(row.lowerRow + left), Loaded(row.lowerRow + left + 1), row.across);
    return Lerp(upper, lower, row.down);
}

// Eight sampled pixels painted onto the eight screen pixels they cover.
template <TRasterBlend Blend>
AVX2 inline __m256i Combine(const TWide& sample, __m256i screen, const TPaintLanes& paint) {
    const TPainted low = Paint(sample.low, paint), high = Paint(sample.high, paint);
    if constexpr (Blend == TRasterBlend::Add)
        return _mm256_adds_epu8(screen, _mm256_packus_epi16(Added(low), Added(high)));
    const TWide dst = Widen(screen);
    if constexpr (Blend == TRasterBlend::Mod)
        return _mm256_packus_epi16(Modulated(low, dst.low), Modulated(high, dst.high));
    return _mm256_packus_epi16(Blended(low, dst.low), Blended(high, dst.high));
}

// What stays the same for every run of a quad.
struct TQuadSetup {
    TLinearSetup linear;
    __m256i steps;          // 0 to 7
    __m256i uSteps, vSteps; // du and dv times 0 to 7
    __m256i du8, dv8;       // eight pixels' steps
    bool upright;           // u steps one texel a pixel, v stays
    int lastLeft;           // the last texel with a right neighbour
};

// One run: eight pixels at a time, and the last few under a mask.
template <TRasterBlend Blend>
AVX2 void LinearRun(const TRowRun& run, const TRowSource& source, const TQuadSetup& quad) {
    const TLinearSetup& setup = quad.linear;
    // Every position in the run lies inside the source, so below 2^30, and seven steps
    // together span less than that; 32 bits hold them, and the eight-pixel step too.
    // Past the run's end the sums may wrap; those lanes are never stored.
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(int32_t(run.u)), quad.uSteps);
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int32_t(run.v)), quad.vSteps);

    // In an upright run the left texel of pixel i is firstLeft + i; the texel to its
    // right is in the picture up to lastLeft. Elsewhere (and at a run's clamped ends)
    // the texels are gathered.
    const TUprightRun row = quad.upright ? UprightRun(setup, run, source) : TUprightRun{};
    const int64_t firstLeft = (run.u - 32768) >> 16;
    int done = 0;
    for (; done + 8 <= run.count; done += 8) {
        auto* out = reinterpret_cast<__m256i*>(run.pixels + done);
        const int64_t left = firstLeft + done;
        const TWide sample = quad.upright && left >= 0 && left + 7 <= quad.lastLeft
                                 ? SampleUpright(row, int(left))
                                 : SampleLinear(setup, u, v);
        // Eight fully transparent samples change nothing when blended or added.
        if (Blend == TRasterBlend::Mod || !_mm256_testz_si256(_mm256_or_si256(sample.low, sample.high), AlphaLane()))
            _mm256_storeu_si256(out, Combine<Blend>(sample, _mm256_loadu_si256(out), setup.paint));
        u = _mm256_add_epi32(u, quad.du8);
        v = _mm256_add_epi32(v, quad.dv8);
    }
    if (done < run.count) {
        auto* out = reinterpret_cast<int*>(run.pixels + done);
        const __m256i wanted = _mm256_cmpgt_epi32(_mm256_set1_epi32(run.count - done), quad.steps);
        const __m256i screen = _mm256_maskload_epi32(out, wanted);
        _mm256_maskstore_epi32(out, wanted, Combine<Blend>(SampleLinear(setup, u, v), screen, setup.paint));
    }
}

template <TRasterBlend Blend>
AVX2 bool LinearRuns(const TRowRun* runs, int count, const TRowSource& source, const TModulation& mod) {
    // Positions and texel offsets must fit 32 bits: so must the rectangle, in 16.16.
    constexpr int64_t LIMIT = int64_t(1) << 30;
    if (int64_t(source.width) << 16 > LIMIT || int64_t(source.height) << 16 > LIMIT ||
        int64_t(source.stride) * source.height > LIMIT)
        return false;
    if (count <= 0) return true;
    const int64_t du = runs[0].du, dv = runs[0].dv;
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const TQuadSetup quad{{_mm256_set1_epi32(32768),
                           _mm256_setzero_si256(),
                           _mm256_set1_epi32(1),
                           _mm256_set1_epi32(255),
                           _mm256_set1_epi32(source.width - 1),
                           _mm256_set1_epi32(source.height - 1),
                           _mm256_set1_epi32(source.stride),
                           _mm256_set1_epi32(source.width - 2),
                           source.width >= 2,
                           reinterpret_cast<const int*>(source.base),
                           {_mm256_set1_epi16(int16_t(mod.alpha)),
                            _mm256_set1_epi64x(int64_t(mod.blue) | int64_t(mod.green) << 16 |
                                               int64_t(mod.red) << 32 | int64_t(255) << 48),
                            mod.tinted}},
                          steps,
                          _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(du))),
                          _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(dv))),
                          _mm256_set1_epi32(int32_t(uint32_t(du) * 8)),
                          _mm256_set1_epi32(int32_t(uint32_t(dv) * 8)),
                          du == 65536 && dv == 0,
                          source.width - 2};
    for (int i = 0; i < count; ++i) LinearRun<Blend>(runs[i], source, quad);
    return true;
}

// Four rows' starts at once, in the plain row set-up's double arithmetic operation for
// operation (and no fused multiply-adds), so that every lane rounds as the plain code does.

// std::max(a, b) and std::min(a, b), NaN included.
AVX2 inline __m256d MaxAsStd(__m256d a, __m256d b) {
    return _mm256_blendv_pd(a, b, _mm256_cmp_pd(a, b, _CMP_LT_OQ));
}

AVX2 inline __m256d MinAsStd(__m256d a, __m256d b) {
    return _mm256_blendv_pd(a, b, _mm256_cmp_pd(b, a, _CMP_LT_OQ));
}

// Narrows the columns [first, last] to those whose centres may map inside [0, size) along
// one axis, where the axis value at column x's centre is base + step * (x + 0.5); the
// lanes left with any column are set in the result.
AVX2 inline __m256d SpanLanes(__m256d base, double step, double size, __m256d& first, __m256d& last) {
    if (step == 0)
        return _mm256_and_pd(_mm256_cmp_pd(base, _mm256_setzero_pd(), _CMP_GE_OQ),
                             _mm256_cmp_pd(base, _mm256_set1_pd(size), _CMP_LT_OQ));
    const __m256d steps = _mm256_set1_pd(step), half = _mm256_set1_pd(0.5);
    __m256d from = _mm256_div_pd(_mm256_sub_pd(_mm256_setzero_pd(), base), steps);
    __m256d to = _mm256_div_pd(_mm256_sub_pd(_mm256_set1_pd(size), base), steps);
    if (step < 0) std::swap(from, to);
    first = MaxAsStd(first, _mm256_floor_pd(_mm256_sub_pd(from, half)));
    last = MinAsStd(last, _mm256_ceil_pd(_mm256_sub_pd(to, half)));
    return _mm256_cmp_pd(first, last, _CMP_LE_OQ);
}

// value in 16.16, rounded half away from zero, clamped to +-9e15 and 0 for NaN.
AVX2 inline void FixedLanes(__m256d value, int64_t* out) {
    const __m256d scaled = _mm256_mul_pd(value, _mm256_set1_pd(65536.0));
    const __m256d low = _mm256_set1_pd(-9.0e15), high = _mm256_set1_pd(9.0e15), one = _mm256_set1_pd(1.0);
    __m256d clamped = _mm256_blendv_pd(scaled, low, _mm256_cmp_pd(scaled, low, _CMP_LT_OQ));
    clamped = _mm256_blendv_pd(clamped, high, _mm256_cmp_pd(high, scaled, _CMP_LT_OQ));
    // Below 2^53 the truncated part is exact, and so is the fraction left over.
    const __m256d whole = _mm256_round_pd(clamped, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d fraction = _mm256_sub_pd(clamped, whole);
    __m256d rounded =
        _mm256_add_pd(whole, _mm256_and_pd(_mm256_cmp_pd(fraction, _mm256_set1_pd(0.5), _CMP_GE_OQ), one));
    rounded =
        _mm256_sub_pd(rounded, _mm256_and_pd(_mm256_cmp_pd(fraction, _mm256_set1_pd(-0.5), _CMP_LE_OQ), one));
    rounded = _mm256_andnot_pd(_mm256_cmp_pd(clamped, clamped, _CMP_UNORD_Q), rounded);
    alignas(32) double lanes[4];
    _mm256_store_pd(lanes, rounded);
    for (int lane = 0; lane < 4; ++lane) out[lane] = int64_t(lanes[lane]);
}

AVX2 void FourRowStarts(const TRasterMap& map, double width, double height, int left, int right, int y,
                        int count, TRowStart* out) {
    const __m256d cy = _mm256_add_pd(_mm256_set1_pd(double(y)), _mm256_setr_pd(0.5, 1.5, 2.5, 3.5));
    const __m256d uBase = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(map.uy), cy), _mm256_set1_pd(map.u0));
    const __m256d vBase = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(map.vy), cy), _mm256_set1_pd(map.v0));
    __m256d first = _mm256_set1_pd(double(left)), last = _mm256_set1_pd(double(right - 1));
    const __m256d insideU = SpanLanes(uBase, map.ux, width, first, last);
    const __m256d insideV = SpanLanes(vBase, map.vx, height, first, last);
    const int any = _mm256_movemask_pd(_mm256_and_pd(insideU, insideV));
    // Lanes without any column may hold anything here; they are not used.
    const __m128i from = _mm256_cvttpd_epi32(first), to = _mm256_cvttpd_epi32(last);
    const __m256d centre = _mm256_add_pd(_mm256_cvtepi32_pd(from), _mm256_set1_pd(0.5));
    alignas(16) int froms[4], tos[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(froms), from);
    _mm_store_si128(reinterpret_cast<__m128i*>(tos), to);
    int64_t us[4], vs[4];
    FixedLanes(_mm256_add_pd(uBase, _mm256_mul_pd(_mm256_set1_pd(map.ux), centre)), us);
    FixedLanes(_mm256_add_pd(vBase, _mm256_mul_pd(_mm256_set1_pd(map.vx), centre)), vs);
    for (int lane = 0; lane < count; ++lane)
        out[lane] = ((any >> lane) & 1) ? TRowStart{true, froms[lane], tos[lane], us[lane], vs[lane]}
                                        : TRowStart{false, 0, 0, 0, 0};
}

// Four texels' lanes (R, G, B, A) laid over four screen pixels' lanes (B, G, R, A) as
// SDL's blitter does (see BlendRowVector).
AVX2 inline __m256i BlendLikeBlitter(__m256i texel, __m256i screen) {
    const __m256i colour = ToScreenOrder(texel), a = AlphaEverywhere(texel);
    // d + ((s - d) * a >> 8) is d * (256 - a) + s * a >> 8, never negative.
    const __m256i mixed = Lerp(screen, colour, a);
    const __m256i alpha = _mm256_add_epi16(
        a, _mm256_srli_epi16(_mm256_mullo_epi16(screen, _mm256_sub_epi16(_mm256_set1_epi16(255), a)), 8));
    __m256i result = _mm256_blendv_epi8(mixed, alpha, AlphaLane());
    result =
        _mm256_blendv_epi8(result, WithOpaqueAlpha(colour), _mm256_cmpeq_epi16(a, _mm256_set1_epi16(255)));
    return _mm256_blendv_epi8(result, screen, _mm256_cmpeq_epi16(a, _mm256_setzero_si256()));
}

AVX2 int BlendRowAvx2(uint32_t* screen, const uint8_t* rgba, int count) {
    int done = 0;
    for (; done + 8 <= count; done += 8) {
        auto* out = reinterpret_cast<__m256i*>(screen + done);
        const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + size_t(done) * 4));
        // Eight fully transparent texels (most of a starfield) leave the screen as it is.
        if (_mm256_testz_si256(texels, _mm256_set1_epi32(int32_t(0xff000000u)))) continue;
        const TWide source = Widen(texels), dst = Widen(_mm256_loadu_si256(out));
        _mm256_storeu_si256(out, _mm256_packus_epi16(BlendLikeBlitter(source.low, dst.low),
                                                     BlendLikeBlitter(source.high, dst.high)));
    }
    return done;
}

bool ProcessorHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
} // namespace

bool RasterVectorLoops() {
#if ORVANTA_RASTER_AVX2
    return vectorLoopsAllowed.load(std::memory_order_relaxed) && ProcessorHasAvx2();
#else
    return false;
#endif
}

void SetRasterVectorLoops(bool allowed) {
    vectorLoopsAllowed.store(allowed, std::memory_order_relaxed);
}

bool LinearRunsVector(TRasterBlend blend, const TRowRun* runs, int count, const TRowSource& source,
                      const TModulation& mod) {
#if ORVANTA_RASTER_AVX2
    switch (blend) {
    case TRasterBlend::Blend:
        return LinearRuns<TRasterBlend::Blend>(runs, count, source, mod);
    case TRasterBlend::Add:
        return LinearRuns<TRasterBlend::Add>(runs, count, source, mod);
    case TRasterBlend::Mod:
        return LinearRuns<TRasterBlend::Mod>(runs, count, source, mod);
    case TRasterBlend::None:
        break;
    }
#else
    (void)blend, (void)runs, (void)count, (void)source, (void)mod;
#endif
    return false;
}

bool RowStartsVector(const TRasterMap& map, double width, double height, int left, int right, int y,
                     int count, TRowStart* out) {
#if ORVANTA_RASTER_AVX2
    if (!RasterVectorLoops()) return false;
    for (int done = 0; done < count; done += 4)
        FourRowStarts(map, width, height, left, right, y + done, std::min(4, count - done), out + done);
    return true;
#else
    (void)map, (void)width, (void)height, (void)left, (void)right, (void)y, (void)count, (void)out;
    return false;
#endif
}

int BlendRowVector(uint32_t* screen, const uint8_t* rgba, int count) {
#if ORVANTA_RASTER_AVX2
    if (!RasterVectorLoops()) return 0;
    return BlendRowAvx2(screen, rgba, count);
#else
    (void)screen, (void)rgba, (void)count;
    return 0;
#endif
}
