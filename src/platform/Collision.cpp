// The pixel-exact overlap test. It never touches the renderer: every image carries a
// 1-bit mask of its opaque pixels, transformed masks are built by inverse mapping and
// cached per image, and two masks are compared a 64-bit word at a time after a cheap
// rejection on their bounding boxes.
#include "platform/Graphics.h"
#include "platform/detail/BitMask.h"
#include "platform/detail/Image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace {
// Beyond this a transformed mask is not worth building: nothing the game draws is that large.
constexpr int64_t MAX_MASK_SIDE = 32768;
constexpr int64_t MAX_MASK_PIXELS = int64_t(1) << 28;

// Degrees in [0, 360).
float NormalisedAngle(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

// Exact at the quarter turns so that 90-degree masks do not pick up stray rows.
void SinCosDegrees(float degrees, double& s, double& c) {
    if (degrees == 0)
        s = 0, c = 1;
    else if (degrees == 90)
        s = 1, c = 0;
    else if (degrees == 180)
        s = 0, c = -1;
    else if (degrees == 270)
        s = -1, c = 0;
    else {
        const double radians = double(degrees) * (std::numbers::pi / 180.0);
        s = std::sin(radians);
        c = std::cos(radians);
    }
}

// The screen area an image can cover, before any mask is built: far-apart pairs (most
// of them, every frame) are rejected by this alone. Two pixels of slack cover the
// rounding of positions and the whole pixels the masks are made of.
struct TRoughBox {
    double left, top, right, bottom;
};

TRoughBox RoughBox(const TImage& image, float x, float y, float rotation, float sx, float sy) {
    double s, c;
    SinCosDegrees(NormalisedAngle(rotation), s, c);
    TRoughBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int corner = 0; corner < 4; ++corner) {
        const double u = sx * ((corner & 1 ? image.Width() : 0) - double(image.handleX));
        const double v = sy * ((corner & 2 ? image.Height() : 0) - double(image.handleY));
        box.left = std::min(box.left, x + c * u - s * v), box.right = std::max(box.right, x + c * u - s * v);
        box.top = std::min(box.top, y + s * u + c * v), box.bottom = std::max(box.bottom, y + s * u + c * v);
    }
    return box;
}

bool RoughBoxesMeet(const TRoughBox& a, const TRoughBox& b) {
    constexpr double slack = 2;
    return a.left < b.right + slack && b.left < a.right + slack && a.top < b.bottom + slack &&
           b.top < a.bottom + slack;
}

// The first and cheapest rejection, without trigonometry: however the image is turned,
// it stays inside the square around its position whose half side is the handle's distance
// to the farthest corner (here bounded by the two legs' sum, and scaled by the larger
// scale). Far-apart pairs, nearly all of them, end here. Only ever says "apart" where the
// rough boxes below would too: one pixel of margin on top of their slack covers rounding.
double Reach(const TImage& image, float sx, float sy) {
    const double hx = image.handleX, hy = image.handleY;
    const double dx = std::max(std::fabs(hx), std::fabs(image.Width() - hx));
    const double dy = std::max(std::fabs(hy), std::fabs(image.Height() - hy));
    return (dx + dy) * std::max(std::fabs(double(sx)), std::fabs(double(sy)));
}

bool FarApart(const TImage& a, float ax, float ay, float aScaleX, float aScaleY, const TImage& b, float bx,
              float by, float bScaleX, float bScaleY) {
    constexpr double margin = 3; // the rough boxes' slack and one pixel more
    const double reach = Reach(a, aScaleX, aScaleY) + Reach(b, bScaleX, bScaleY) + margin;
    return std::fabs(double(ax) - double(bx)) > reach || std::fabs(double(ay) - double(by)) > reach;
}

// Screen positions are rounded to whole pixels the same way for both images.
bool RoundPosition(float value, int64_t& out) {
    if (!std::isfinite(value) || std::fabs(value) > 1e12f) return false;
    out = int64_t(std::floor(double(value) + 0.5));
    return true;
}
} // namespace

void TBitMask::Resize(int w, int h) {
    width = w;
    height = h;
    wordsPerRow = (w + 63) / 64;
    words.assign(size_t(wordsPerRow) * size_t(h), 0);
    minX = minY = 0;
    maxX = maxY = -1;
}

void TBitMask::UpdateBounds() {
    minX = width;
    minY = height;
    maxX = maxY = -1;
    for (int y = 0; y < height; ++y) {
        const uint64_t* row = Row(y);
        for (int k = 0; k < wordsPerRow; ++k) {
            if (!row[k]) continue;
            minY = std::min(minY, y);
            maxY = y;
            minX = std::min(minX, k * 64 + std::countr_zero(row[k]));
            maxX = std::max(maxX, k * 64 + 63 - std::countl_zero(row[k]));
        }
    }
    if (maxX < 0) {
        minX = minY = 0;
        maxX = maxY = -1;
    }
}

void BuildAlphaMask(const uint8_t* rgba, int width, int height, TBitMask& out) {
    out.Resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(size_t(y) * width + x) * 4 + 3] >= 128) out.Set(x, y);
    out.UpdateBounds();
}

bool BuildTransformedMask(const TBitMask& source, float handleX, float handleY, float rotation, float sx,
                          float sy, TBitMask& out, int& offsetX, int& offsetY) {
    if (!std::isfinite(handleX) || !std::isfinite(handleY) || !std::isfinite(rotation) ||
        !std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0)
        return false;
    double s, c;
    SinCosDegrees(NormalisedAngle(rotation), s, c);

    // Forward: screen = R * (sx * (px - hx), sy * (py - hy)), R turning clockwise on a
    // y-down screen. The corners of the picture give the extent of the result.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (int corner = 0; corner < 4; ++corner) {
        const double u = sx * ((corner & 1 ? source.width : 0) - double(handleX));
        const double v = sy * ((corner & 2 ? source.height : 0) - double(handleY));
        const double x = c * u - s * v;
        const double y = s * u + c * v;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // A corner a rounding error past a pixel edge must not add an empty row or column.
    constexpr double slack = 1e-7;
    const double left = std::floor(minX + slack), right = std::ceil(maxX - slack);
    const double top = std::floor(minY + slack), bottom = std::ceil(maxY - slack);
    if (std::fabs(left) > 1e9 || std::fabs(right) > 1e9 || std::fabs(top) > 1e9 || std::fabs(bottom) > 1e9)
        return false;
    const int64_t w = std::max<int64_t>(int64_t(right - left), 0);
    const int64_t h = std::max<int64_t>(int64_t(bottom - top), 0);
    if (w > MAX_MASK_SIDE || h > MAX_MASK_SIDE || w * h > MAX_MASK_PIXELS) return false;

    offsetX = int(left);
    offsetY = int(top);
    out.Resize(int(w), int(h));
    if (source.Empty()) return true;

    // Inverse: picture = h + S^-1 * R^T * screen, sampled at each output pixel's centre;
    // linear along a row, so it is stepped rather than recomputed.
    const double stepXx = c / sx, stepYx = -s / sy;
    for (int j = 0; j < h; ++j) {
        const double dy = top + j + 0.5;
        const double dx0 = left + 0.5;
        double px = handleX + (c * dx0 + s * dy) / sx;
        double py = handleY + (-s * dx0 + c * dy) / sy;
        for (int i = 0; i < w; ++i, px += stepXx, py += stepYx) {
            const double fx = std::floor(px), fy = std::floor(py);
            if (fx < 0 || fy < 0 || fx >= source.width || fy >= source.height) continue;
            if (source.Get(int(fx), int(fy))) out.Set(i, j);
        }
    }
    out.UpdateBounds();
    return true;
}

bool MasksOverlap(const TBitMask& a, const TBitMask& b, int64_t dx, int64_t dy) {
    if (a.Empty() || b.Empty()) return false;
    if (dx + b.maxX < a.minX || dx + b.minX > a.maxX || dy + b.maxY < a.minY || dy + b.minY > a.maxY)
        return false;
    // From here on the offsets are small: the boxes overlap.
    if (dx < 0) return MasksOverlap(b, a, -dx, -dy);

    const int x = int(dx), y = int(dy);
    const int shift = x & 63, wordOffset = x >> 6;
    const int firstRow = std::max(a.minY, y + b.minY), lastRow = std::min(a.maxY, y + b.maxY);
    const int firstWord = std::max(b.minX, a.minX - x) >> 6, lastWord = std::min(b.maxX, a.maxX - x) >> 6;
    for (int row = firstRow; row <= lastRow; ++row) {
        const uint64_t* rowA = a.Row(row);
        const uint64_t* rowB = b.Row(row - y);
        for (int k = firstWord; k <= lastWord; ++k) {
            const uint64_t bits = rowB[k];
            if (!bits) continue;
            const int target = k + wordOffset;
            if (target < a.wordsPerRow && (rowA[target] & (bits << shift))) return true;
            if (shift && target + 1 < a.wordsPerRow && (rowA[target + 1] & (bits >> (64 - shift))))
                return true;
        }
    }
    return false;
}

bool TImage::PlacedMask(float rotation, float sx, float sy, const TBitMask*& out, int& offsetX,
                        int& offsetY) {
    if (!std::isfinite(rotation) || !std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0 ||
        !std::isfinite(handleX) || !std::isfinite(handleY))
        return false;
    rotation = NormalisedAngle(rotation);
    if (rotation == 0 && sx == 1 && sy == 1) {
        // Untransformed: the mask as loaded, shifted the way the general sampling would.
        if (std::fabs(handleX) > 1e9f || std::fabs(handleY) > 1e9f) return false;
        out = &mask;
        offsetX = -int(std::floor(double(handleX) + 0.5));
        offsetY = -int(std::floor(double(handleY) + 0.5));
        return true;
    }
    if (!maskCache) maskCache = std::make_unique<std::array<TMaskEntry, MASK_CACHE_SIZE>>();
    TMaskEntry* victim = nullptr;
    for (TMaskEntry& entry : *maskCache) {
        if (entry.used && entry.rotation == rotation && entry.sx == sx && entry.sy == sy &&
            entry.handleX == handleX && entry.handleY == handleY) {
            entry.lastUse = ++maskUseCounter;
            out = &entry.mask;
            offsetX = entry.offsetX;
            offsetY = entry.offsetY;
            return entry.valid;
        }
        if (!victim || !entry.used || (victim->used && entry.lastUse < victim->lastUse)) victim = &entry;
    }
    TMaskEntry& entry = *victim;
    entry.used = true;
    entry.rotation = rotation;
    entry.sx = sx;
    entry.sy = sy;
    entry.handleX = handleX;
    entry.handleY = handleY;
    entry.lastUse = ++maskUseCounter;
    entry.valid = BuildTransformedMask(mask, handleX, handleY, rotation, sx, sy, entry.mask, entry.offsetX,
                                       entry.offsetY);
    out = &entry.mask;
    offsetX = entry.offsetX;
    offsetY = entry.offsetY;
    return entry.valid;
}

bool ImagesCollide(const TImagePtr& a, float ax, float ay, int aFrame, float aRotation, float aScaleX,
                   float aScaleY, const TImagePtr& b, float bx, float by, int bFrame, float bRotation,
                   float bScaleX, float bScaleY) {
    if (!a || !b || aFrame != 0 || bFrame != 0) return false;
    if (FarApart(*a, ax, ay, aScaleX, aScaleY, *b, bx, by, bScaleX, bScaleY)) return false;
    int64_t axi, ayi, bxi, byi;
    if (!RoundPosition(ax, axi) || !RoundPosition(ay, ayi) || !RoundPosition(bx, bxi) ||
        !RoundPosition(by, byi))
        return false;
    if (!std::isfinite(aRotation) || !std::isfinite(bRotation) ||
        !RoughBoxesMeet(RoughBox(*a, ax, ay, aRotation, aScaleX, aScaleY),
                        RoughBox(*b, bx, by, bRotation, bScaleX, bScaleY)))
        return false;
    const TBitMask* maskA;
    const TBitMask* maskB;
    int aox, aoy, box, boy;
    if (!a->PlacedMask(aRotation, aScaleX, aScaleY, maskA, aox, aoy)) return false;
    // For one image under two transforms, B's lookup cannot push out A's mask: A's entry
    // is the one used last when B's is made.
    if (!b->PlacedMask(bRotation, bScaleX, bScaleY, maskB, box, boy)) return false;
    return MasksOverlap(*maskA, *maskB, (bxi + box) - (axi + aox), (byi + boy) - (ayi + aoy));
}
