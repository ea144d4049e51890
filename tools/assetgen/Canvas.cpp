// The drawing canvas: anti-aliased shapes, compositing, blur and resampling, plus the
// noise functions the pictures are built from.
#include "AssetGen.h"

#include "platform/ImageFiles.h"

#include <algorithm>

namespace assetgen {

// ---------------------------------------------------------------------------------------
// Noise

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    // Mixes the three inputs with multiplications and xor-shifts. The same inputs always give the
    // same output, which Lattice relies on for repeatable noise.
    uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ c * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

static float Lattice(int x, int y, uint32_t seed, int px, int py) {
    // The double modulo maps negative coordinates into the period as well. For example, x = -1
    // with a period of 4 becomes 3. A period of 0 or less leaves the coordinate unwrapped.
    if (px > 0) x = ((x % px) + px) % px;
    if (py > 0) y = ((y % py) + py) % py;
    // The top 24 bits of the hash, divided by 2^24 - 1, give a lattice value in [0, 1].
    return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) >> 8) /
           16777215.f;
}

float ValueNoise(float x, float y, uint32_t seed, int periodX, int periodY) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // The quintic fade 6t^5 - 15t^4 + 10t^3 has zero first and second derivatives at 0 and 1, so
    // no creases appear at cell borders. It maps 0.5 to 0.5.
    tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const float a = Lattice(ix, iy, seed, periodX, periodY);
    const float b = Lattice(ix + 1, iy, seed, periodX, periodY);
    const float c = Lattice(ix, iy + 1, seed, periodX, periodY);
    const float d = Lattice(ix + 1, iy + 1, seed, periodX, periodY);
    // Bilinear mix of the four corner values with faded weights, so the result stays within [0,
    // 1].
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float Fbm(float x, float y, uint32_t seed, int octaves, int periodX, int periodY, float gain) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed offset, so the octaves are not scaled copies of one
        // another.
        sum += amp * ValueNoise(x, y, seed + 1013u * o, periodX, periodY);
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        // Frequency and period double together. A tile spanning 4 cells at the first octave spans
        // 8 at the next, so every octave wraps at the same tile edge.
        periodX *= 2;
        periodY *= 2;
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1] for any gain. At least one
    // octave is required, or norm stays 0.
    return sum / norm;
}

// ---------------------------------------------------------------------------------------
// Paints

TPaint LinearGradient(float x0, float y0, TColor c0, float x1, float y1, TColor c1) {
    // Projects each point onto the axis from (x0, y0) to (x1, y1), giving 0 at the start and 1 at
    // the end, clamped beyond. For the axis (6, 6) to (34, 34), the point (20, 20) gives 0.5. The
    // floor on len2 avoids dividing by zero when both points coincide.
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = std::max(1e-6f, dx * dx + dy * dy);
    return [=](float x, float y) { return Mix(c0, c1, Clamp01(((x - x0) * dx + (y - y0) * dy) / len2)); };
}

TPaint RadialGradient(float cx, float cy, float radius, TColor inner, TColor outer) {
    // The colour depends only on distance from the centre. It is inner at the centre and outer at
    // radius and beyond.
    return [=](float x, float y) {
        return Mix(inner, outer, Clamp01(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius));
    };
}

// ---------------------------------------------------------------------------------------
// Canvas basics

TCanvas::TCanvas(int w, int h, TColor fill) : width(w), height(h), px(static_cast<size_t>(w) * h * 4) {
    // Pixels are stored premultiplied as four floats. A fill of (1, 0, 0, 0.5) is stored as (0.5,
    // 0, 0, 0.5).
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = fill.r * fill.a;
        px[i + 1] = fill.g * fill.a;
        px[i + 2] = fill.b * fill.a;
        px[i + 3] = fill.a;
    }
}

TColor TCanvas::Get(int x, int y) const {
    const float* p = At(x, y);
    // Pixels that are essentially transparent return transparent black instead of dividing by a
    // near-zero alpha.
    if (p[3] <= 1e-6f) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void TCanvas::Plot(int x, int y, const TColor& c, float coverage, TBlend blend) {
    // Drawing outside the canvas, or with no coverage, is silently ignored.
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
    float* p = At(x, y);
    const float a = c.a * coverage;
    switch (blend) {
    // Premultiplied source-over, in which coverage scales the colour's own alpha.
    case TBlend::Over:
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
        break;
    // Colour channels add without limit. Only alpha is capped, so bright overlaps must be clamped
    // later by ClampAll or ToPixels.
    case TBlend::Add:
        p[0] += c.r * a;
        p[1] += c.g * a;
        p[2] += c.b * a;
        p[3] = std::min(1.f, p[3] + a);
        break;
    // Coverage alone mixes the old pixel toward the new premultiplied colour. At full coverage the
    // pixel is overwritten, alpha included, which Over cannot do for a translucent colour.
    case TBlend::Replace: {
        const float k = Clamp01(coverage);
        p[0] = c.r * c.a * k + p[0] * (1 - k);
        p[1] = c.g * c.a * k + p[1] * (1 - k);
        p[2] = c.b * c.a * k + p[2] * (1 - k);
        p[3] = c.a * k + p[3] * (1 - k);
        break;
    }
    }
}

template <class Coverage>
void TCanvas::Cover(int x0, int y0, int x1, int y1, Coverage coverage, const TPaint& paint, TBlend blend) {
    // The box is clamped to the canvas. Each pixel is sampled at its centre, and coverage above 1
    // is capped.
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width - 1, x1);
    y1 = std::min(height - 1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float k = coverage(fx, fy);
            if (k > 0) Plot(x, y, paint(fx, fy), std::min(1.f, k), blend);
        }
}

static float EdgeCoverage(float signedDistance) {
    // Turns a signed distance (negative inside) into a one-pixel ramp. A centre on the edge gets
    // 0.5, half a pixel inside gets 1 and half a pixel outside gets 0.
    return Clamp01(0.5f - signedDistance);
}

void TCanvas::FillCircle(float cx, float cy, float r, const TPaint& paint, TBlend blend) {
    Cover(
        static_cast<int>(cx - r - 1), static_cast<int>(cy - r - 1), static_cast<int>(cx + r + 1),
        static_cast<int>(cy + r + 1),
        [&](float x, float y) {
            return EdgeCoverage(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r);
        },
        paint, blend);
}

static float EllipseDistance(float x, float y, float rx, float ry) {
    // Approximates the distance to the ellipse as its implicit value divided by the gradient
    // length. At the exact centre the gradient vanishes, so the point is reported as deep inside.
    const float f = (x * x) / (rx * rx) + (y * y) / (ry * ry) - 1.f;
    const float gx = 2 * x / (rx * rx), gy = 2 * y / (ry * ry);
    const float g = std::sqrt(gx * gx + gy * gy);
    return g < 1e-6f ? -std::min(rx, ry) : f / g;
}

void TCanvas::FillEllipse(float cx, float cy, float rx, float ry, const TPaint& paint, TBlend blend) {
    Cover(
        static_cast<int>(cx - rx - 1), static_cast<int>(cy - ry - 1), static_cast<int>(cx + rx + 1),
        static_cast<int>(cy + ry + 1),
        [&](float x, float y) { return EdgeCoverage(EllipseDistance(x - cx, y - cy, rx, ry)); }, paint,
        blend);
}

void TCanvas::FillRect(float x0, float y0, float x1, float y1, const TPaint& paint, TBlend blend) {
    Cover(
        static_cast<int>(x0 - 1), static_cast<int>(y0 - 1), static_cast<int>(x1 + 1),
        static_cast<int>(y1 + 1),
        [&](float x, float y) {
            // Exact overlap of the pixel's unit square with the rectangle on each axis. The
            // product is the covered area, so edges at fractional positions come out partly
            // covered.
            const float cxv = Clamp01(std::min(x + 0.5f, x1) - std::max(x - 0.5f, x0));
            const float cyv = Clamp01(std::min(y + 0.5f, y1) - std::max(y - 0.5f, y0));
            return cxv * cyv;
        },
        paint, blend);
}

static float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    // Rounded-box distance: the half extents are shrunk by r, the distance to that inner box is
    // found, then r is subtracted. Inside points get the negative distance to the nearest side.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

void TCanvas::FillRoundRect(float x0, float y0, float x1, float y1, float r, const TPaint& paint,
                            TBlend blend) {
    Cover(
        static_cast<int>(x0 - 1), static_cast<int>(y0 - 1), static_cast<int>(x1 + 1),
        static_cast<int>(y1 + 1),
        [&](float x, float y) { return EdgeCoverage(RoundRectDistance(x, y, x0, y0, x1, y1, r)); }, paint,
        blend);
}

void TCanvas::StrokeRoundRect(float x0, float y0, float x1, float y1, float r, float w, const TPaint& paint,
                              TBlend blend) {
    Cover(
        static_cast<int>(x0 - w - 1), static_cast<int>(y0 - w - 1), static_cast<int>(x1 + w + 1),
        static_cast<int>(y1 + w + 1),
        [&](float x, float y) {
            // The absolute distance minus half the width gives a band of width w centred on the
            // outline.
            return EdgeCoverage(std::fabs(RoundRectDistance(x, y, x0, y0, x1, y1, r)) - w / 2);
        },
        paint, blend);
}

static float SegmentDistance(float x, float y, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // A zero-length segment is treated as its start point.
    const float t = len2 > 1e-9f ? Clamp01(((x - x0) * dx + (y - y0) * dy) / len2) : 0.f;
    const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

void TCanvas::Line(float x0, float y0, float x1, float y1, float w, const TPaint& paint, TBlend blend) {
    Cover(
        static_cast<int>(std::min(x0, x1) - w - 1), static_cast<int>(std::min(y0, y1) - w - 1),
        static_cast<int>(std::max(x0, x1) + w + 1), static_cast<int>(std::max(y0, y1) + w + 1),
        [&](float x, float y) { return EdgeCoverage(SegmentDistance(x, y, x0, y0, x1, y1) - w / 2); }, paint,
        blend);
}

void TCanvas::Ring(float cx, float cy, float r, float w, const TPaint& paint, TBlend blend) {
    Cover(
        static_cast<int>(cx - r - w - 1), static_cast<int>(cy - r - w - 1), static_cast<int>(cx + r + w + 1),
        static_cast<int>(cy + r + w + 1),
        [&](float x, float y) {
            // Same band form as StrokeRoundRect, centred on the circle of radius r.
            return EdgeCoverage(std::fabs(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r) - w / 2);
        },
        paint, blend);
}

// Falloff is (1 - d)^power with d as a fraction of the radius. At half radius, power 2 gives 0.25.
// The glow is always added, whatever the caller might prefer.
void TCanvas::Glow(float cx, float cy, float radius, const TColor& c, float power) {
    Cover(
        static_cast<int>(cx - radius - 1), static_cast<int>(cy - radius - 1),
        static_cast<int>(cx + radius + 1), static_cast<int>(cy + radius + 1),
        [&](float x, float y) {
            const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
            return d >= 1 ? 0.f : std::pow(1 - d, power);
        },
        Solid(c), TBlend::Add);
}

void TCanvas::FillPolygon(const TPolygon& poly, const TPaint& paint, TBlend blend) {
    // Fewer than three points enclose no area, so nothing is drawn.
    if (poly.size() < 3) return;
    float minX = poly[0].x, maxX = minX, minY = poly[0].y, maxY = minY;
    for (const TPoint& p : poly) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;
    // Exact horizontal coverage on several sub-scanlines per row (even-odd rule).
    constexpr int SUB = 5;
    // Holds the summed coverage for each pixel of the current row, with one spare slot.
    std::vector<float> row(static_cast<size_t>(x1 - x0 + 2));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(row.begin(), row.end(), 0.f);
        for (int s = 0; s < SUB; ++s) {
            // Five sub-scanlines per row, at y + 0.1, 0.3, 0.5, 0.7 and 0.9.
            const float sy = y + (s + 0.5f) / SUB;
            crossings.clear();
            for (size_t i = 0; i < poly.size(); ++i) {
                const TPoint& a = poly[i];
                const TPoint& b = poly[(i + 1) % poly.size()];
                // The half-open test counts a vertex lying on the scanline once and skips
                // horizontal edges entirely.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                    crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            // The sorted crossings are paired in order, so each pair is an inside span under the
            // even-odd rule.
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const float sx0 = std::max(crossings[i], static_cast<float>(x0));
                const float sx1 = std::min(crossings[i + 1], static_cast<float>(x1 + 1));
                for (int x = static_cast<int>(std::floor(sx0)); x < sx1 && x <= x1; ++x) {
                    // The span's exact horizontal overlap with this pixel. A span from 2.3 to 5.0
                    // gives pixel 2 an overlap of 0.7, then 0.7 / 5 per sub-scanline. Five full
                    // rows of overlap sum to 1.
                    const float k = std::min(sx1, x + 1.f) - std::max(sx0, static_cast<float>(x));
                    if (k > 0) row[x - x0] += k / SUB;
                }
            }
        }
        for (int x = x0; x <= x1; ++x)
            if (row[x - x0] > 0) Plot(x, y, paint(x + 0.5f, y + 0.5f), std::min(1.f, row[x - x0]), blend);
    }
}

void TCanvas::Shade(int x0, int y0, int x1, int y1, const TPaint& shader, TBlend blend) {
    // The shader's alpha is the coverage, which Plot multiplies in.
    Cover(
        x0, y0, x1, y1, [](float, float) { return 1.f; }, shader, blend);
}

void TCanvas::TileOver(const TCanvas& tile, TBlend blend, float alpha) {
    // Tiles start at the origin in steps of the tile size. Tiles running past the right or bottom
    // edge are clipped by Draw.
    for (int y = 0; y < height; y += tile.height)
        for (int x = 0; x < width; x += tile.width)
            Draw(tile, static_cast<float>(x), static_cast<float>(y), blend, alpha);
}

void DrawSphere(TCanvas& c, float cx, float cy, float r, const TColor& halo, float haloScale,
                const TSurface& surface) {
    // The halo goes down first so the surface covers its middle.
    c.Glow(cx, cy, r * haloScale, halo, 1.5f);
    c.Shade(static_cast<int>(cx - r - 2), static_cast<int>(cy - r - 2), static_cast<int>(cx + r + 2),
            static_cast<int>(cy + r + 2), [&](float x, float y) {
                const float dx = (x - cx) / r, dy = (y - cy) / r;
                const float d2 = dx * dx + dy * dy;
                // Equals r minus the pixel distance plus 0.5, the same one-pixel edge ramp as
                // EdgeCoverage, measured in pixels.
                const float cover = Clamp01((1 - std::sqrt(d2)) * r + 0.5f);
                if (cover <= 0) return TColor{0, 0, 0, 0};
                // nz is the depth component of the sphere normal. It is clamped to 0 for rim
                // pixels that lie just outside the unit disc.
                TColor col = surface(dx, dy, std::sqrt(std::max(0.f, 1 - d2)));
                col.a = cover;
                return col;
            });
}

// ---------------------------------------------------------------------------------------
// Whole-canvas operations

void TCanvas::Draw(const TCanvas& src, float dx, float dy, TBlend blend, float alpha) {
    // The offset is rounded to whole pixels and the source is copied without resampling. Parts
    // falling outside the target are skipped.
    const int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const int tx = x + ox, ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
            const float* s = src.At(x, y);
            float* d = At(tx, ty);
            const float sa = s[3] * alpha;
            // Sources are premultiplied, so scaling all four channels by alpha fades the whole
            // layer. Every blend other than Add, Replace included, takes the source-over branch.
            if (blend == TBlend::Add) {
                for (int c = 0; c < 3; ++c) d[c] += s[c] * alpha;
                d[3] = std::min(1.f, d[3] + sa);
            } else {
                for (int c = 0; c < 3; ++c) d[c] = s[c] * alpha + d[c] * (1 - sa);
                d[3] = sa + d[3] * (1 - sa);
            }
        }
}

void TCanvas::DrawScaled(const TCanvas& src, float dx, float dy, float scale, TBlend blend) {
    // Target size is rounded and kept at least 1 by 1. The source is resampled by Resized before
    // an ordinary Draw.
    const int w = std::max(1, static_cast<int>(std::lround(src.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(src.height * scale)));
    Draw(src.Resized(w, h), dx, dy, blend);
}

static void BoxBlurLine(const float* in, float* out, int n, int stride, int k, bool wrap) {
    // One channel-interleaved (4 floats) line; running sum over 2k+1 samples.
    const float inv = 1.f / (2 * k + 1);
    // A running sum adds the sample entering the window and removes the one leaving, so the cost
    // does not grow with k. Edge samples either wrap, for seamless tiles, or repeat the border
    // pixel.
    for (int c = 0; c < 4; ++c) {
        float sum = 0;
        auto sample = [&](int i) {
            if (wrap)
                i = ((i % n) + n) % n;
            else
                i = std::clamp(i, 0, n - 1);
            return in[static_cast<size_t>(i) * stride + c];
        };
        for (int i = -k; i <= k; ++i) sum += sample(i);
        for (int i = 0; i < n; ++i) {
            out[static_cast<size_t>(i) * stride + c] = sum * inv;
            sum += sample(i + k + 1) - sample(i - k);
        }
    }
}

TCanvas TCanvas::Blurred(float radius, bool wrap) const {
    // Horizontal passes read from a and write to b, and vertical passes read b back into a. The
    // result is always in a.
    TCanvas a = *this, b = *this;
    const float sigma = std::max(0.5f, radius / 2.f);
    // Three box passes approximate a Gaussian of the given sigma. Radius 6 gives sigma 3, then
    // (sqrt(37) - 1) / 2 ≈ 2.54, so k = 3 and a box 7 wide. Small radii still blur with k = 1.
    const int k = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<float> lineIn, lineOut;
    for (int pass = 0; pass < 3; ++pass) {
        // The line buffers are resized twice per pass, since rows hold width pixels and columns
        // hold height.
        lineIn.resize(static_cast<size_t>(width) * 4);
        lineOut.resize(lineIn.size());
        for (int y = 0; y < height; ++y) {
            std::copy(a.At(0, y), a.At(0, y) + width * 4, lineIn.begin());
            BoxBlurLine(lineIn.data(), lineOut.data(), width, 4, k, wrap);
            std::copy(lineOut.begin(), lineOut.end(), b.At(0, y));
        }
        lineIn.resize(static_cast<size_t>(height) * 4);
        lineOut.resize(lineIn.size());
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                for (int c = 0; c < 4; ++c) lineIn[static_cast<size_t>(y) * 4 + c] = b.At(x, y)[c];
            BoxBlurLine(lineIn.data(), lineOut.data(), height, 4, k, wrap);
            for (int y = 0; y < height; ++y)
                for (int c = 0; c < 4; ++c) a.At(x, y)[c] = lineOut[static_cast<size_t>(y) * 4 + c];
        }
    }
    return a;
}

TCanvas TCanvas::Downsampled(int f) const {
    // Averages each f by f block. Pixels beyond the last whole block on the right or bottom are
    // dropped.
    TCanvas out(width / f, height / f);
    const float inv = 1.f / (f * f);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float* d = out.At(x, y);
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const float* s = At(x * f + i, y * f + j);
                    for (int c = 0; c < 4; ++c) d[c] += s[c] * inv;
                }
        }
    return out;
}

TCanvas TCanvas::Resized(int nw, int nh) const {
    TCanvas out(nw, nh);
    const float sx = static_cast<float>(width) / nw, sy = static_cast<float>(height) / nh;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            float* d = out.At(x, y);
            // Bilinear filtering is used only when neither axis shrinks. Otherwise each target
            // pixel averages its footprint.
            if (sx <= 1.f && sy <= 1.f) {
                // Enlarging: bilinear.
                const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.f, width - 1.f);
                const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.f, height - 1.f);
                const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                const int jx = std::min(ix + 1, width - 1), jy = std::min(iy + 1, height - 1);
                const float tx = fx - ix, ty = fy - iy;
                for (int c = 0; c < 4; ++c)
                    d[c] = Lerp(Lerp(At(ix, iy)[c], At(jx, iy)[c], tx),
                                Lerp(At(ix, jy)[c], At(jx, jy)[c], tx), ty);
                continue;
            }
            // Shrinking: area average over the footprint.
            const float fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
            float total = 0;
            for (int j = static_cast<int>(fy0); j < std::min(height, static_cast<int>(std::ceil(fy1))); ++j) {
                const float wy = std::min(fy1, j + 1.f) - std::max(fy0, static_cast<float>(j));
                for (int i = static_cast<int>(fx0); i < std::min(width, static_cast<int>(std::ceil(fx1)));
                     ++i) {
                    const float wgt = wy * (std::min(fx1, i + 1.f) - std::max(fx0, static_cast<float>(i)));
                    if (wgt <= 0) continue;
                    for (int c = 0; c < 4; ++c) d[c] += At(i, j)[c] * wgt;
                    total += wgt;
                }
            }
            if (total > 0)
                for (int c = 0; c < 4; ++c) d[c] /= total;
        }
    return out;
}

TCanvas TCanvas::FlippedY() const {
    TCanvas out(width, height);
    // Copies whole rows in reverse order.
    for (int y = 0; y < height; ++y) std::copy(At(0, y), At(0, y) + width * 4, out.At(0, height - 1 - y));
    return out;
}

TCanvas TCanvas::Rotated180() const {
    TCanvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy(At(x, y), At(x, y) + 4, out.At(width - 1 - x, height - 1 - y));
    return out;
}

void TCanvas::AddBloom(float radius, float strength) {
    // Adds a blurred copy scaled by strength. Colours can exceed 1, while alpha is capped.
    TCanvas glow = Blurred(radius);
    for (size_t i = 0; i < px.size(); i += 4) {
        for (int c = 0; c < 3; ++c) px[i + c] += glow.px[i + c] * strength;
        px[i + 3] = std::min(1.f, px[i + 3] + glow.px[i + 3] * strength);
    }
}

void TCanvas::Multiply(const TColor& c) {
    // All four premultiplied channels are scaled, so a colour with alpha below 1 also fades the
    // canvas.
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] *= c.r;
        px[i + 1] *= c.g;
        px[i + 2] *= c.b;
        px[i + 3] *= c.a;
    }
}

void TCanvas::AvoidPureBlack() {
    // 1/255 in each channel is invisible but keeps the game's mask colour out.
    constexpr float MIN = 1.5f / 255.f;
    for (size_t i = 0; i < px.size(); i += 4) {
        const float a = px[i + 3];
        if (a <= 0) continue;
        for (int c = 0; c < 3; ++c) px[i + c] = std::max(px[i + c], MIN * a);
    }
}

void TCanvas::ClampAll() {
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i + 3] = Clamp01(px[i + 3]);
        // Pixels with zero alpha are forced to black, which removes colour left by additive
        // drawing on empty areas.
        for (int c = 0; c < 3; ++c) px[i + c] = std::clamp(px[i + c], 0.f, px[i + 3] > 0 ? 1.f : 0.f);
    }
}

TPixels TCanvas::ToPixels() const {
    TPixels out;
    out.width = width;
    out.height = height;
    out.rgba.resize(px.size());
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); };
    for (size_t i = 0; i < px.size(); i += 4) {
        const float a = Clamp01(px[i + 3]);
        const uint8_t ab = byte(a);
        // Colour is unpremultiplied, then clamped and rounded to bytes. A stored (0.25, ..., 0.5)
        // becomes 0.5 and then byte 128. A zero alpha byte forces the colour bytes to 0.
        for (int c = 0; c < 3; ++c) out.rgba[i + c] = ab == 0 ? 0 : byte(px[i + c] / a);
        out.rgba[i + 3] = ab;
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Polygon helpers

TPolygon Mirror(const TPolygon& half, float cx) {
    TPolygon poly = half;
    // Reflected points are appended in reverse, so the outline continues around the far side.
    // Mirroring (10, 0), (14, 5), (10, 9) about 10 adds only (6, 5).
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        const float mx = 2 * cx - it->x;
        if (std::fabs(mx - it->x) < 1e-4f) continue; // a point on the axis appears once
        poly.push_back({mx, it->y});
    }
    return poly;
}

TPolygon Translate(const TPolygon& poly, float dx, float dy) {
    TPolygon out = poly;
    for (TPoint& p : out) {
        p.x += dx;
        p.y += dy;
    }
    return out;
}

TPolygon ScalePoly(const TPolygon& poly, float sx, float sy, float cx, float cy) {
    TPolygon out = poly;
    for (TPoint& p : out) {
        // Scales each point about (cx, cy), so that point stays fixed.
        p.x = cx + (p.x - cx) * sx;
        p.y = cy + (p.y - cy) * sy;
    }
    return out;
}

TPolygon RegularPolygon(float cx, float cy, float r, int sides, float rot) {
    TPolygon out;
    for (int i = 0; i < sides; ++i) {
        // Rotation is in degrees. Angle 0 points up, because y is computed with minus cosine.
        const float a = (rot + 360.f * i / sides) * PI / 180.f;
        out.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return out;
}

TPolygon Star(float cx, float cy, float outer, float inner, int points, float rot) {
    TPolygon out;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (rot + 180.f * i / points) * PI / 180.f;
        // Vertices alternate between the outer and inner radius, 180/points degrees apart, giving
        // 2 * points vertices.
        const float r = (i % 2 == 0) ? outer : inner;
        out.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    return out;
}

} // namespace assetgen
