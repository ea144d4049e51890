// The pixel-exact overlap test: the packed-mask comparison against a pixel-by-pixel
// reference, placements under turns and scales, and agreement with what is drawn.
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/detail/BitMask.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {
// An image from rows of text: '#' opaque white, '+' alpha 128, '-' alpha 127, else clear.
TImagePtr Picture(const std::vector<std::string>& rows) {
    // The width comes from the first row alone, so every row must be as long as the first.
    const int w = int(rows[0].size()), h = int(rows.size());
    std::vector<uint8_t> rgba;
    for (const std::string& row : rows)
        for (char c : row) {
            // 128 and 127 sit on either side of the opacity cutoff that the alpha cases test.
            const uint8_t alpha = c == '#' ? 255 : c == '+' ? 128 : c == '-' ? 127 : 0;
            rgba.insert(rgba.end(), {255, 255, 255, alpha});
        }
    return CreateImage(w, h, rgba.data(), 0);
}

TImagePtr Block(int w, int h) {
    return Picture(std::vector<std::string>(h, std::string(w, '#')));
}

// A small deterministic generator for the random masks.
struct TXorShift {
    // A fixed seed makes every run build the same masks and offsets.
    uint32_t state = 2463534242u;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Returns a value in 0..n-1.
    int Below(int n) { return int(Next() % uint32_t(n)); }
};

TEST(Collision, PackedMasksAgreeWithPixelByPixelComparison) {
    TXorShift random;
    // Widths sit around the 64- and 128-pixel marks, so rows end just before, on and just past a
    // word boundary.
    const int widths[] = {1, 5, 63, 64, 65, 127, 128, 130};
    int overlaps = 0, misses = 0;
    for (int round = 0; round < 300; ++round) {
        TBitMask masks[2];
        for (TBitMask& mask : masks) {
            mask.Resize(widths[random.Below(8)], 1 + random.Below(6));
            // Each pixel is set with a chance of density/400, which ranges from 0.25% to 10%.
            const int density = 1 + random.Below(40); // sparse masks make near misses
            for (int y = 0; y < mask.height; ++y)
                for (int x = 0; x < mask.width; ++x)
                    if (random.Below(400) < density) mask.Set(x, y);
            // The bounds are refreshed once all bits are set and before any comparison.
            mask.UpdateBounds();
        }
        const TBitMask& a = masks[0];
        const TBitMask& b = masks[1];
        for (int trial = 0; trial < 20; ++trial) {
            // The range covers b lying wholly left of a through wholly right of it, two columns
            // clear on each side. For a.width 5 and b.width 1, dx runs from -3 to 6.
            const int dx = random.Below(a.width + b.width + 4) - b.width - 2;
            const int dy = random.Below(a.height + b.height + 2) - b.height - 1;
            bool expected = false;
            // Reference answer: b's pixel (x, y) lands on a's pixel (x + dx, y + dy) and counts
            // only inside a's bounds.
            for (int y = 0; y < b.height && !expected; ++y)
                for (int x = 0; x < b.width && !expected; ++x) {
                    const int ax = x + dx, ay = y + dy;
                    expected =
                        b.Get(x, y) && ax >= 0 && ay >= 0 && ax < a.width && ay < a.height && a.Get(ax, ay);
                }
            ASSERT_EQ(MasksOverlap(a, b, dx, dy), expected)
                << "a " << a.width << "x" << a.height << ", b " << b.width << "x" << b.height << " at " << dx
                << "," << dy;
            // Swapping the masks and negating the offset must give the same answer.
            ASSERT_EQ(MasksOverlap(b, a, -dx, -dy), expected);
            (expected ? overlaps : misses)++;
        }
    }
    // Both outcomes must have been exercised for the comparison to mean anything.
    EXPECT_GT(overlaps, 200);
    // Out of the 6000 trials (300 rounds of 20).
    EXPECT_GT(misses, 200);
}

TEST(Collision, PlacementEdgesAndWordBoundaries) {
    const TImagePtr square = Block(10, 10);
    const TImagePtr dot = Block(1, 1);
    const TImagePtr wide64 = Block(64, 2);
    const TImagePtr wide128 = Block(128, 3);
    const TImagePtr ring = Picture({"#####", "#...#", "#...#", "#...#", "#####"});
    const TImagePtr alphas = Picture({"+-"});
    struct TCase {
        const char* name;
        TImagePtr a;
        float ax, ay;
        TImagePtr b;
        float bx, by;
        bool expected;
    };
    // Squares at the origin cover columns and rows 0..9, so a second square at 10 only touches.
    // Positions round half up: 9.5 becomes 10, which touches, while 9.49 becomes 9, which
    // overlaps.
    const TCase cases[] = {
        {"overlap by one pixel", square, 0, 0, square, 9, 9, true},
        {"touching edges to the right", square, 0, 0, square, 10, 0, false},
        {"touching edges below", square, 0, 0, square, 0, 10, false},
        {"far away", square, 0, 0, square, 5000, -7000, false},
        {"negative offset overlapping", square, 0, 0, square, -9, -9, true},
        {"negative offset touching", square, 0, 0, square, -10, 0, false},
        {"both at negative positions", square, -100, -50, square, -91, -41, true},
        {"last pixel of a 64-wide row", wide64, 0, 0, dot, 63, 1, true},
        {"just past a 64-wide row", wide64, 0, 0, dot, 64, 1, false},
        {"64-wide rows overlapping by one", wide64, 0, 0, wide64, 63, 0, true},
        {"64-wide rows touching", wide64, 0, 0, wide64, 64, 0, false},
        {"64-wide left of 128-wide", wide128, 0, 0, wide64, -63, 2, true},
        {"64-wide touching 128-wide from the left", wide128, 0, 0, wide64, -64, 2, false},
        {"last pixel of a 128-wide row", wide128, 0, 0, dot, 127, 2, true},
        {"just past a 128-wide row", wide128, 0, 0, dot, 128, 2, false},
        {"128-wide rows shifted by 65", wide128, 0, 0, wide128, 65, 1, true},
        {"dot in the ring's hole", ring, 10, 10, dot, 12, 12, false},
        {"dot on the ring", ring, 10, 10, dot, 14, 12, true},
        {"alpha 128 counts", alphas, 0, 0, dot, 0, 0, true},
        {"alpha 127 does not", alphas, 0, 0, dot, 1, 0, false},
        {"fractions round to the nearest pixel", square, 0.4f, 0, square, 10.49f, 0, false},
        {"fractions round up from a half", square, 0, 0, square, 9.5f, 0, false},
        {"fractions round down below a half", square, 0, 0, square, 9.49f, 0, true},
    };
    // Both images are drawn without rotation and at scale 1.
    for (const TCase& c : cases)
        EXPECT_EQ(ImagesCollide(c.a, c.ax, c.ay, 0, 0, 1, 1, c.b, c.bx, c.by, 0, 0, 1, 1), c.expected)
            << c.name;
}

TEST(Collision, TurnsAndScalesPlaceTheMaskLikeDrawing) {
    const TImagePtr bar = Block(20, 2);
    MidHandleImage(bar); // spans x -10..9, y -1..0 around its position
    const TImagePtr square = Block(10, 10);
    MidHandleImage(square);
    const TImagePtr corner = Block(4, 4);
    const TImagePtr dot = Block(1, 1);
    struct TCase {
        const char* name;
        TImagePtr a;
        float rotation, sx, sy;
        float bx, by; // the dot's position; a lies at (50, 50)
        bool expected;
    };
    // A mid-handled 10 x 10 square spans 45..54 around 50. Doubled, it spans 40..59; halved,
    // 47..51. The corner block keeps its handle at the top-left, so at scale 2 it covers 50..57. A
    // negative scale puts it on the other side of the handle, at 46..49.
    const TCase cases[] = {
        {"lying bar misses a dot below", bar, 0, 1, 1, 50, 58, false},
        {"standing bar hits it", bar, 90, 1, 1, 50, 58, true},
        {"standing bar ends above 60", bar, 90, 1, 1, 50, 60, false},
        {"270 stands as well", bar, 270, 1, 1, 49, 41, true},
        {"-90 like 270", bar, -90, 1, 1, 49, 41, true},
        {"turned bar leaves the old ends", bar, 90, 1, 1, 58, 50, false},
        {"45 degrees reaches the diagonal", bar, 45, 1, 1, 55, 55, true},
        {"45 degrees leaves the other diagonal", bar, 45, 1, 1, 55, 45, false},
        {"square's corner is empty at 45", square, 45, 1, 1, 45, 45, false},
        {"square's centre at 45", square, 45, 1, 1, 50, 50, true},
        {"square's turned tip at 45", square, 45, 1, 1, 50, 43, true},
        {"doubled square reaches further", square, 0, 2, 2, 59, 59, true},
        {"doubled square ends", square, 0, 2, 2, 60, 50, false},
        {"halved square's first pixel", square, 0, 0.5f, 0.5f, 47, 47, true},
        {"halved square's last pixel", square, 0, 0.5f, 0.5f, 51, 51, true},
        {"halved square ends", square, 0, 0.5f, 0.5f, 52, 50, false},
        {"halved square starts", square, 0, 0.5f, 0.5f, 50, 46, false},
        {"corner handle scale 2 last pixel", corner, 0, 2, 2, 57, 57, true},
        {"corner handle scale 2 past", corner, 0, 2, 2, 58, 50, false},
        {"mirrored lies left of the handle", corner, 0, -1, 1, 49, 50, true},
        {"mirrored leaves the right", corner, 0, -1, 1, 50, 50, false},
        {"flipped lies above", corner, 0, 1, -1, 50, 49, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ImagesCollide(c.a, 50, 50, 0, c.rotation, c.sx, c.sy, dot, c.bx, c.by, 0, 0, 1, 1),
                  c.expected)
            << c.name;

    // One image under two transforms at once: the cross of two bars.
    EXPECT_TRUE(ImagesCollide(bar, 50, 50, 0, 0, 1, 1, bar, 50, 60, 0, 90, 1, 1));
    EXPECT_FALSE(ImagesCollide(bar, 50, 50, 0, 0, 1, 1, bar, 50, 61, 0, 90, 1, 1));
    // Many angles in a row go through the bounded cache and still answer rightly.
    for (int angle = 0; angle < 720; angle += 7)
        EXPECT_TRUE(ImagesCollide(bar, 50, 50, 0, float(angle), 1, 1, dot, 50, 50, 0, float(angle), 3, 3))
            << angle;
}

// What the overlap test calls covered is what drawing covers, at quarter turns and whole
// scales where the renderer's sampling is exact.
TEST(Collision, AgreesWithTheDrawnPixels) {
    ASSERT_TRUE(OpenGraphics(64, 64, 0, 0));
    // The shape has 18 opaque pixels, which sets the least coverage checked below.
    const TImagePtr shape = Picture({"######", "#.....", "#.###.", "#.#...", "....#.", "##..##"});
    MidHandleImage(shape);
    const TImagePtr dot = Block(1, 1);
    struct TCase {
        float rotation, sx, sy;
    };
    const TCase cases[] = {{0, 1, 1}, {90, 1, 1}, {180, 1, 1}, {270, 1, 1},
                           {0, 2, 2}, {90, 3, 2}, {0, -1, 1}};
    for (const TCase& c : cases) {
        // The screen is cleared to black with solid blending, so any pixel with a non-zero red
        // channel was drawn by the white shape.
        SetBlend(BLEND_SOLID);
        SetClearColor(0, 0, 0);
        ClearScreen();
        SetBlend(BLEND_MASK);
        SetRotation(c.rotation);
        SetScale(c.sx, c.sy);
        DrawImage(shape, 32, 32);
        // Rotation and scale are reset before the collision queries below.
        SetRotation(0);
        SetScale(1, 1);
        TPixels pixels;
        ASSERT_TRUE(ReadBackBuffer(pixels));
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool drawn = pixels.rgba[(size_t(y) * 64 + x) * 4] > 0;
                covered += drawn;
                ASSERT_EQ(ImagesCollide(shape, 32, 32, 0, c.rotation, c.sx, c.sy, dot, float(x), float(y), 0,
                                        0, 1, 1),
                          drawn)
                    << "pixel " << x << "," << y << " at rotation " << c.rotation << " scale " << c.sx << ","
                    << c.sy;
            }
        // Scale 1 covers exactly the 18 opaque pixels; larger scales cover more.
        EXPECT_GE(covered, 18);
    }
    CloseGraphics();
}

TEST(Collision, BadInputNeverCollidesAndStateIsUntouched) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const TImagePtr square = Block(10, 10);
    const TImagePtr clear = Picture({"...", "..."});
    ASSERT_TRUE(OpenGraphics(16, 16, 0, 0));
    // Odd drawing state is set first, so the check at the end can show that the calls left it
    // unchanged.
    SetColor(1, 2, 3);
    SetBlend(BLEND_LIGHT);
    SetRotation(33);
    SetScale(2, 3);

    // A plain overlap is true, so the false results below are due to the bad input.
    EXPECT_TRUE(ImagesCollide(square, 0, 0, 0, 0, 1, 1, square, 5, 5, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(nullptr, 0, 0, 0, 0, 1, 1, square, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(square, 0, 0, 0, 0, 1, 1, nullptr, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(square, 0, 0, 1, 0, 1, 1, square, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(square, nan, 0, 0, 0, 1, 1, square, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(square, 0, 0, 0, 0, 1, 1, square, 0, inf, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(square, 0, 0, 0, nan, 1, 1, square, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(square, 0, 0, 0, 0, 0, 1, square, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(square, 0, 0, 0, 0, 1, 1, square, 0, 0, 0, 0, 1, inf));
    EXPECT_FALSE(ImagesCollide(square, 0, 0, 0, 0, 1e9f, 1e9f, square, 0, 0, 0, 0, 1, 1));
    EXPECT_FALSE(ImagesCollide(square, 1e30f, 0, 0, 0, 1, 1, square, 1e30f, 0, 0, 0, 1, 1));
    // A wholly transparent image has no pixels to collide with, whatever its turn or scale.
    EXPECT_FALSE(ImagesCollide(clear, 0, 0, 0, 30, 2, 2, square, 0, 0, 0, 0, 1, 1));

    int r, g, b;
    float sx, sy;
    GetColor(r, g, b);
    GetScale(sx, sy);
    // Colour, blend, rotation and scale must match what was set before the collision calls.
    EXPECT_EQ(std::vector<float>({float(r), float(g), float(b), float(GetBlend()), GetRotation(), sx, sy}),
              std::vector<float>({1, 2, 3, BLEND_LIGHT, 33, 2, 3}));
    CloseGraphics();
}
} // namespace
