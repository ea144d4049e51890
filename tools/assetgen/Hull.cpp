// Shaded hulls. A ship is modelled as a height field over its top view: every part is an
// outline with a rounded bevel (or an ellipsoid dome), painted with an albedo. Rendering
// lights the field like a 3-D surface (diffuse, specular and a cool rim light) and can
// roll it about the ship's long axis, which narrows the silhouette, shifts raised parts
// sideways and turns the lit faces: that is what makes the banking pictures read as banking.
// Everything is computed at a multiple of the final size and averaged down for smooth edges.
#include "AssetGen.h"

#include <algorithm>

namespace assetgen {

namespace {

// Distance (in samples) from each inside sample to the nearest outside one; chamfer 3-4.
std::vector<float> InsideDistance(const std::vector<float>& cover, int w, int h) {
    // BIG marks an inside sample as not yet measured, and every outside sample starts at 0, so the
    // two sweeps only ever lower inside values.
    constexpr float BIG = 1e9f;
    std::vector<float> d(cover.size());
    for (size_t i = 0; i < cover.size(); ++i) d[i] = cover[i] >= 0.5f ? BIG : 0.f;
    auto at = [&](int x, int y) -> float {
        // Samples beyond the canvas count as outside, so a shape touching the border gets a bevel
        // there too.
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : d[y * w + x];
    };
    // The forward sweep takes the left, upper, upper-left and upper-right neighbours; the backward
    // sweep below takes the other four, and the pair brings the distance in from every direction.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& v = d[y * w + x];
            // Outside samples stay at 0; only inside samples are updated.
            if (v == 0) continue;
            v = std::min({v, at(x - 1, y) + 1.f, at(x, y - 1) + 1.f, at(x - 1, y - 1) + 1.4142f,
                          at(x + 1, y - 1) + 1.4142f});
        }
    // After both sweeps, a one-sample-wide strip reads 1 everywhere, and the centre of a five-wide
    // strip reads 3.
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& v = d[y * w + x];
            if (v == 0) continue;
            v = std::min({v, at(x + 1, y) + 1.f, at(x, y + 1) + 1.f, at(x + 1, y + 1) + 1.4142f,
                          at(x - 1, y + 1) + 1.4142f});
        }
    return d;
}

// The chamfer distance leaves small steps in the bevels; a light blur of the height field
// keeps them out of the normals.
std::vector<float> Smoothed(const std::vector<float>& in, int w, int h, int k) {
    // The blur is a separable box of width 2k+1, horizontal into b and then vertical back into a,
    // with clamped edges; for k = 1 each step averages three samples.
    std::vector<float> a = in, b(in.size());
    // Running the box twice gives a softer, tent-like kernel than a single box.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int i = -k; i <= k; ++i)
                    sum += a[static_cast<size_t>(y) * w + std::clamp(x + i, 0, w - 1)];
                b[static_cast<size_t>(y) * w + x] = sum / (2 * k + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int i = -k; i <= k; ++i)
                    sum += b[static_cast<size_t>(std::clamp(y + i, 0, h - 1)) * w + x];
                a[static_cast<size_t>(y) * w + x] = sum / (2 * k + 1);
            }
    }
    return a;
}

// The polygon is given in final pixels and rasterised at the sampled size, and its alpha channel
// is used as the per-sample coverage in 0..1.
std::vector<float> PolygonMask(const TPolygon& poly, int sw, int sh, int ss) {
    TCanvas mask(sw, sh);
    mask.FillPolygon(ScalePoly(poly, static_cast<float>(ss), static_cast<float>(ss)), Solid({1, 1, 1, 1}));
    std::vector<float> cover(static_cast<size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) cover[static_cast<size_t>(y) * sw + x] = mask.At(x, y)[3];
    return cover;
}

} // namespace

// Buffers are sized sw * sh, so sw and sh must be initialised before height_. Every sample starts
// flat, uncovered and without gloss, and the emissive canvas is also at the sampled size.
THull::THull(int w, int h, int s)
    : width(w), height(h), ss(s), sw(w * s), sh(h * s), height_(static_cast<size_t>(sw) * sh, 0.f),
      gloss_(height_.size(), 0.f), cover_(height_.size(), 0.f), albedo_(height_.size()), emissive(sw, sh) {}

void THull::AddPart(const TPolygon& poly, float bevel, float partHeight, const TPaint& paint, float gloss) {
    const std::vector<float> cover = PolygonMask(poly, sw, sh, ss);
    const std::vector<float> dist = InsideDistance(cover, sw, sh);
    // The bevel is given in final pixels. The 0.5-sample floor keeps the division below finite, so
    // a zero bevel gives an almost vertical edge.
    const float bevelS = std::max(0.5f, bevel * ss);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const size_t i = static_cast<size_t>(y) * sw + x;
            if (cover[i] < 0.5f) continue;
            const float t = std::min(1.f, dist[i] / bevelS);
            // Quarter-circle profile. t = 0.5 gives 0.866 of partHeight, and t >= 1 gives the full
            // height. The outermost inside sample has distance 1, so it is never quite 0.
            const float h = partHeight * std::sqrt(1 - (1 - t) * (1 - t));
            // A part recolours a sample only if it reaches at least the existing height or the
            // sample was empty. Heights only grow, so a lower part added later keeps the colour
            // and gloss of the higher one underneath.
            if (h >= height_[i] || cover_[i] < 0.5f) {
                height_[i] = std::max(h, height_[i]);
                albedo_[i] = paint((x + 0.5f) / ss, (y + 0.5f) / ss);
                gloss_[i] = gloss;
            }
            // cover_ is the union of all parts; the paint, groove, dent and noise steps touch only
            // these samples.
            cover_[i] = 1;
        }
}

void THull::AddEllipsePart(float cx, float cy, float rx, float ry, float partHeight, const TPaint& paint,
                           float gloss) {
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            // Coordinates are normalised by the radii, so r2 < 1 is inside the ellipse. The dome
            // height sqrt(1 - r2) is 1 at the centre and 0 at the rim.
            const float fx = ((x + 0.5f) / ss - cx) / rx, fy = ((y + 0.5f) / ss - cy) / ry;
            const float r2 = fx * fx + fy * fy;
            if (r2 >= 1) continue;
            const size_t i = static_cast<size_t>(y) * sw + x;
            const float h = partHeight * std::sqrt(1 - r2);
            if (h >= height_[i] || cover_[i] < 0.5f) {
                height_[i] = std::max(h, height_[i]);
                albedo_[i] = paint((x + 0.5f) / ss, (y + 0.5f) / ss);
                gloss_[i] = gloss;
            }
            cover_[i] = 1;
        }
}

// Only the albedo and optionally the gloss change. Samples outside every part are skipped, and a
// negative gloss keeps the existing gloss.
void THull::PaintPolygon(const TPolygon& poly, const TPaint& paint, float gloss) {
    const std::vector<float> cover = PolygonMask(poly, sw, sh, ss);
    for (size_t i = 0; i < cover.size(); ++i) {
        if (cover[i] <= 0 || cover_[i] < 0.5f) continue;
        const int x = static_cast<int>(i % sw), y = static_cast<int>(i / sw);
        const TColor c = paint((x + 0.5f) / ss, (y + 0.5f) / ss);
        // The blend weight is the polygon coverage times the paint's alpha, so antialiased polygon
        // edges fade in.
        albedo_[i] = Mix(albedo_[i], c, cover[i] * c.a);
        if (gloss >= 0) gloss_[i] = gloss;
    }
}

void THull::PaintEllipse(float cx, float cy, float rx, float ry, const TPaint& paint, float gloss) {
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const size_t i = static_cast<size_t>(y) * sw + x;
            if (cover_[i] < 0.5f) continue;
            const float fx = ((x + 0.5f) / ss - cx) / rx, fy = ((y + 0.5f) / ss - cy) / ry;
            // Unlike PaintPolygon, the ellipse has a hard edge and blends only by the paint's
            // alpha.
            if (fx * fx + fy * fy >= 1) continue;
            const TColor c = paint((x + 0.5f) / ss, (y + 0.5f) / ss);
            albedo_[i] = Mix(albedo_[i], c, c.a);
            if (gloss >= 0) gloss_[i] = gloss;
        }
}

void THull::Groove(float x0, float y0, float x1, float y1, float depth) {
    // The 1e-6 floor lets a zero-length segment act as a round pit.
    const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-6f, dx * dx + dy * dy);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const size_t i = static_cast<size_t>(y) * sw + x;
            if (cover_[i] < 0.5f) continue;
            const float px = (x + 0.5f) / ss, py = (y + 0.5f) / ss;
            // Clamping the projection to 0..1 gives the groove round caps at both ends.
            const float t = Clamp01(((px - x0) * dx + (py - y0) * dy) / len2);
            const float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
            const float d = std::sqrt(ex * ex + ey * ey);
            if (d >= 0.45f) continue;
            // The groove is 0.45 final pixels wide on each side, with a linear profile. At d =
            // 0.225, k = 0.5, so the height drops by depth / 2 and the albedo is scaled by 0.825.
            const float k = 1 - d / 0.45f;
            height_[i] -= depth * k;
            albedo_[i] = Scale(albedo_[i], 1 - 0.35f * k);
        }
}

void THull::Emit(float cx, float cy, float radius, const TColor& c) {
    emissive.Glow(cx * ss, cy * ss, radius * ss, c, 1.6f);
}

void THull::EmitPolygon(const TPolygon& poly, const TColor& c) {
    emissive.FillPolygon(ScalePoly(poly, static_cast<float>(ss), static_cast<float>(ss)), Solid(c),
                         TBlend::Add);
}

// The bowl is -(1 - d²) inside r and the rim is a narrow raised ring peaking at d = 1. At the
// centre the height drops by depth, and at d = 1 it rises by 0.35 * depth. Past 1.35 r nothing
// changes.
void THull::Dent(float cx, float cy, float r, float depth) {
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const size_t i = static_cast<size_t>(y) * sw + x;
            if (cover_[i] < 0.5f) continue;
            const float fx = (x + 0.5f) / ss - cx, fy = (y + 0.5f) / ss - cy;
            const float d = std::sqrt(fx * fx + fy * fy) / r;
            if (d >= 1.35f) continue;
            const float bowl = d < 1 ? -(1 - d * d) : 0.f;
            const float rim = 0.35f * std::exp(-(d - 1) * (d - 1) * 18.f);
            height_[i] += depth * (bowl + rim);
            // Only the bowl is darkened: 0.8 at the centre, rising to 1 at the rim.
            if (d < 1) albedo_[i] = Scale(albedo_[i], 0.8f + 0.2f * d);
        }
}

void THull::Roughen(uint32_t seed, float amount, float scale) {
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const size_t i = static_cast<size_t>(y) * sw + x;
            if (cover_[i] < 0.5f) continue;
            // The noise is sampled in final pixels divided by scale, so a larger scale gives
            // broader bumps. Subtracting 0.5 means a noise value of 0.5 leaves the height
            // unchanged.
            const float n = Fbm((x + 0.5f) / ss / scale, (y + 0.5f) / ss / scale, seed, 4);
            height_[i] += (n - 0.5f) * amount;
        }
}

TCanvas THull::Render(float rollDegrees, float lightAngle) const {
    const float roll = rollDegrees * PI / 180.f;
    const float cr = std::cos(roll), sr = std::sin(roll);
    const float la = lightAngle * PI / 180.f, el = 50.f * PI / 180.f;
    // The light elevation is fixed at 50°. A lightAngle of 0 puts the light toward -y (the top of
    // the picture), and the angle turns it toward +x.
    float lx = std::sin(la) * std::cos(el), ly = -std::cos(la) * std::cos(el), lz = std::sin(el);
    // The half vector between the light and the viewer, who looks down +z, drives the specular
    // term.
    const float hx0 = lx, hy0 = ly, hz0 = lz + 1;
    const float hl = std::sqrt(hx0 * hx0 + hy0 * hy0 + hz0 * hz0);
    const float hx = hx0 / hl, hy = hy0 / hl, hz = hz0 / hl;

    // The distance to the silhouette of all parts feeds the edge darkening below.
    const std::vector<float> edge = InsideDistance(cover_, sw, sh);
    // The blur radius is half a final pixel in samples, at least 1; for ss = 4, k = 2.
    const std::vector<float> smooth = Smoothed(height_, sw, sh, std::max(1, ss / 2));
    auto h = [&](int x, int y) {
        x = std::clamp(x, 0, sw - 1);
        y = std::clamp(y, 0, sh - 1);
        return smooth[static_cast<size_t>(y) * sw + x];
    };
    // The roll axis is the vertical centre line of the canvas.
    const float cx = sw / 2.f;

    TCanvas out(sw, sh);
    // The depth buffer keeps, for each target sample of the row, the sample nearest to the viewer
    // (largest z).
    std::vector<float> zbuf(static_cast<size_t>(sw) * sh, -1e9f);
    std::vector<float> rowX(sw);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            const float xc = x + 0.5f - cx;
            // Each sample's centre and height are rotated about the axis, with the height
            // converted from final pixels to samples. With no roll, rowX[x] = x + 0.5.
            rowX[x] = cx + xc * cr - h(x, y) * ss * sr;
        }
        for (int x = 0; x < sw; ++x) {
            const size_t i = static_cast<size_t>(y) * sw + x;
            if (cover_[i] < 0.5f) continue;
            // Surface normal from the height field (heights are in final pixels).
            float nx = -(h(x + 1, y) - h(x - 1, y)) * ss / 2.f;
            float ny = -(h(x, y + 1) - h(x, y - 1)) * ss / 2.f;
            float nz = 1.f;
            const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= nl;
            ny /= nl;
            nz /= nl;
            // The normal is rotated by the same roll as the positions, so lit faces turn with the
            // bank.
            const float rx = nx * cr - nz * sr, rz = nx * sr + nz * cr;
            nx = rx;
            nz = rz;
            const float diffuse = std::max(0.f, nx * lx + ny * ly + nz * lz);
            const float specular = std::pow(std::max(0.f, nx * hx + ny * hy + nz * hz), 28.f) * gloss_[i];
            // The rim light grows as the normal turns away from the viewer. It is stronger on
            // normals leaning toward +x and +y, with never less than 0.3 of its strength.
            const float rim =
                std::pow(Clamp01(1 - nz), 2.f) * 0.45f * Clamp01(0.3f + 0.7f * (nx * 0.6f + ny * 0.8f));
            // Samples on the silhouette get 0.55 light, rising to full light 1.6 final pixels
            // inside.
            const float ao = 0.55f + 0.45f * SmoothStep(0.f, 1.6f * ss, edge[i]);
            const TColor& a = albedo_[i];
            TColor c{(a.r * (0.26f + 0.95f * diffuse) + specular * 0.9f + rim * 0.35f) * ao,
                     (a.g * (0.26f + 0.95f * diffuse) + specular * 0.9f + rim * 0.6f) * ao,
                     (a.b * (0.28f + 0.95f * diffuse) + specular * 0.95f + rim * 1.0f) * ao, 1.f};
            // Splat the sample over the span between its neighbours' projected centres, so
            // stretched areas have no holes.
            const float self = rowX[x];
            // Where a neighbour is uncovered, the span edge falls half a sample away, narrowed by
            // the roll's cosine.
            const float left = (x > 0 && cover_[i - 1] >= 0.5f) ? (rowX[x - 1] + self) / 2 : self - 0.5f * cr;
            const float right =
                (x + 1 < sw && cover_[i + 1] >= 0.5f) ? (rowX[x + 1] + self) / 2 : self + 0.5f * cr;
            // The endpoints are reordered because a large roll or a height change between
            // neighbours can swap them.
            const float lo = std::min(left, right), hi = std::max(left, right);
            const float z = (x + 0.5f - cx) * sr + h(x, y) * ss * cr;
            // Target samples whose centres lie in [lo, hi) are written. For lo = 3.2 and hi = 5.1
            // that is samples 3 and 4.
            int first = static_cast<int>(std::ceil(lo - 0.5f));
            int last = static_cast<int>(std::ceil(hi - 0.5f)) - 1;
            // A span too narrow to hold any centre still writes one sample, so thin parts do not
            // vanish.
            if (last < first) first = last = static_cast<int>(std::floor(self));
            for (int tx = std::max(0, first); tx <= std::min(sw - 1, last); ++tx) {
                const size_t j = static_cast<size_t>(y) * sw + tx;
                // On equal depth the later sample along the row overwrites the earlier one.
                if (z < zbuf[j]) continue;
                zbuf[j] = z;
                float* p = out.At(tx, y);
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = 1;
            }
        }
    }
    // Lights ride on the surface: they move with the roll like the samples under them.
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const float* e = emissive.At(x, y);
            if (e[0] + e[1] + e[2] <= 0) continue;
            const size_t i = static_cast<size_t>(y) * sw + x;
            // Lights are moved with the unblurred height, and a light off the hull stays at height
            // 0, so it only narrows toward the axis.
            const float z = cover_[i] >= 0.5f ? height_[i] : 0.f;
            const int tx = static_cast<int>(std::floor(cx + (x + 0.5f - cx) * cr - z * ss * sr));
            if (tx < 0 || tx >= sw) continue;
            float* p = out.At(tx, y);
            for (int c = 0; c < 3; ++c) p[c] += e[c];
            // Alpha accumulates like an over blend using the brightest channel, so glows beyond
            // the hull become partly opaque.
            p[3] = std::min(1.f, p[3] + std::max({e[0], e[1], e[2]}) * (1 - p[3]));
        }
    // Averaging each ss × ss block gives the final size and the smooth edges.
    TCanvas result = out.Downsampled(ss);
    result.AvoidPureBlack();
    return result;
}

} // namespace assetgen
