// One bit per pixel: set where the picture's alpha is at least 128. The pixel-exact overlap
// test of ImagesCollide works on these instead of reading pixels through the renderer.
//
// Rows are packed into 64-bit words, bit i of word k holding pixel x = 64 k + i. Bits past
// the width in a row's last word are always zero, so a shifted word may spill into them
// without ever counting as an overlap.
#pragma once

#include <cstdint>
#include <vector>

struct TBitMask {
    int width = 0;
    int height = 0;
    int wordsPerRow = 0;
    std::vector<uint64_t> words;
    // Tight box around the set bits, inclusive; empty (minX > maxX) when no bit is set.
    int minX = 0, minY = 0, maxX = -1, maxY = -1;

    void Resize(int w, int h); // all bits cleared
    bool Get(int x, int y) const { return (words[size_t(y) * wordsPerRow + (x >> 6)] >> (x & 63)) & 1u; }
    void Set(int x, int y) { words[size_t(y) * wordsPerRow + (x >> 6)] |= uint64_t(1) << (x & 63); }
    const uint64_t* Row(int y) const { return words.data() + size_t(y) * wordsPerRow; }
    bool Empty() const { return minX > maxX; }
    void UpdateBounds();
};

// The mask of an RGBA picture: alpha >= 128.
void BuildAlphaMask(const uint8_t* rgba, int width, int height, TBitMask& out);

// The mask of a picture placed as DrawImage places it with its handle at the origin:
// rotated clockwise by `rotation` degrees and scaled by (sx, sy) about the handle. Every
// output pixel samples the source at the inverse-mapped centre of that pixel. The output's
// top-left pixel lies at (offsetX, offsetY) relative to the origin. Returns false when the
// transform is unusable (zero, NaN or infinite values, or an absurdly large result).
bool BuildTransformedMask(const TBitMask& source, float handleX, float handleY, float rotation, float sx,
                          float sy, TBitMask& out, int& offsetX, int& offsetY);

// True when a set bit of a and a set bit of b cover the same pixel, with b's top-left
// pixel at (dx, dy) in a's coordinates.
bool MasksOverlap(const TBitMask& a, const TBitMask& b, int64_t dx, int64_t dy);
