// Drawing on the headless backend: pixels are read back from the software renderer's
// surface and compared with values worked out by hand.
#include "TestSupport.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {
// Channels are plain ints so Pixel can report a failed read as -1 and EXPECT_NEAR compares signed
// differences.
struct TRgb {
    int r, g, b;
};

// Window size every fixture test opens; Pixel's indexing and most hard-coded coordinates below
// assume 64 x 64.
constexpr int SCREEN = 64;
// The software renderer rounds its blending arithmetic slightly differently from ours.
constexpr int TOLERANCE = 2;

// Builds a w x h image of one colour and alpha, pixel after pixel in RGBA byte order, and hands it
// with its flags to CreateImage.
TImagePtr SolidImage(int w, int h, TRgb c, int alpha = 255, int flags = 0) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(alpha)});
    return CreateImage(w, h, rgba.data(), flags);
}

// An image whose left half is red and right half blue, so turns and mirrors show.
TImagePtr RedBlueImage(int w, int h) {
    // Columns with x < w / 2 are red and the rest blue: for w = 8, columns 0 to 3 are red and 4 to
    // 7 blue, every pixel opaque.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {uint8_t(x < w / 2 ? 255 : 0), 0, uint8_t(x < w / 2 ? 0 : 255), 255});
    return CreateImage(w, h, rgba.data(), 0);
}

// Each test gets a fresh 64 x 64 mode from SetUp, where ASSERT_TRUE stops the test if the mode
// cannot open; TearDown closes it again.
class Drawing : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenGraphics(SCREEN, SCREEN, 0, 0)); }
    void TearDown() override { CloseGraphics(); }

    // Clearing uses the clear colour, so that is set first; it stays changed afterwards, and the
    // viewport test shows a clear fills only the viewport.
    void Fill(TRgb c) {
        SetClearColor(c.r, c.g, c.b);
        ClearScreen();
    }
    // Reads back the whole screen on every call, then takes pixel (x, y) at byte offset (y * 64 +
    // x) * 4, so (24, 24) is at 6240. A buffer of the wrong size yields -1 channels, so the colour
    // check fails instead of indexing out of range.
    TRgb Pixel(int x, int y) {
        TPixels pixels;
        EXPECT_TRUE(ReadBackBuffer(pixels));
        if (pixels.width != SCREEN || pixels.height != SCREEN) return {-1, -1, -1};
        const uint8_t* p = &pixels.rgba[(size_t(y) * SCREEN + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Every pixel of the screen, for checks of "nothing else changed".
    std::vector<uint8_t> Screen() {
        TPixels pixels;
        EXPECT_TRUE(ReadBackBuffer(pixels));
        // Alpha bytes, every fourth byte from index 3, are zeroed so equality checks compare
        // colour only.
        for (size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 0;
        return pixels.rgba;
    }
};

// Each channel may differ by at most TOLERANCE; the text names the case in any failure message.
void ExpectColor(TRgb actual, TRgb expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, TOLERANCE) << what;
    EXPECT_NEAR(actual.g, expected.g, TOLERANCE) << what;
    EXPECT_NEAR(actual.b, expected.b, TOLERANCE) << what;
}

TEST_F(Drawing, BlendModesGiveTheirFormulas) {
    struct TCase {
        const char* name;
        std::vector<int> modes; // set in this order
        TRgb background;
        TRgb image;
        int imageAlpha;
        float alpha;
        TRgb color;
        TRgb expected;
    };
    const TRgb white{255, 255, 255};
    // By the case names, modes 1 to 5 are mask, solid, alpha, light and shade. Worked numbers:
    // alpha at 0.5 over (0, 0, 200) gives 200 * 0.5 = 100, 100 * 0.5 = 50 and 50 * 0.5 + 200 * 0.5
    // = 125; light at 0.5 over 100 adds 100, 50 and 25; shade gives 200 * 128 / 255, about 100,
    // then 100 and 0; image alpha 128 with setting 0.5 scales 200 to about 50. Mask draws alpha
    // 128 fully and leaves 127 out.
    const TCase cases[] = {
        {"mask draws opaque pixels fully", {1}, {10, 20, 30}, {200, 100, 50}, 200, 1, white, {200, 100, 50}},
        {"mask ignores the alpha setting",
         {1},
         {10, 20, 30},
         {200, 100, 50},
         128,
         0.4f,
         white,
         {200, 100, 50}},
        {"mask leaves out alpha below 128", {1}, {10, 20, 30}, {200, 100, 50}, 127, 1, white, {10, 20, 30}},
        {"solid copies and ignores alpha",
         {2},
         {10, 20, 30},
         {200, 100, 50},
         60,
         0.5f,
         white,
         {200, 100, 50}},
        {"alpha mixes by the alpha setting",
         {3},
         {0, 0, 200},
         {200, 100, 50},
         255,
         0.5f,
         white,
         {100, 50, 125}},
        {"alpha mixes by the image alpha", {3}, {0, 0, 200}, {200, 100, 50}, 128, 1, white, {100, 50, 125}},
        {"alpha multiplies both", {3}, {0, 0, 0}, {200, 200, 200}, 128, 0.5f, white, {50, 50, 50}},
        {"light over black shows the image", {4}, {0, 0, 0}, {200, 100, 50}, 255, 1, white, {200, 100, 50}},
        {"light over white stays white",
         {4},
         {255, 255, 255},
         {200, 100, 50},
         255,
         1,
         white,
         {255, 255, 255}},
        {"light adds source times alpha",
         {4},
         {100, 100, 100},
         {200, 100, 50},
         255,
         0.5f,
         white,
         {200, 150, 125}},
        {"shade multiplies", {5}, {200, 100, 50}, {128, 255, 0}, 255, 1, white, {100, 100, 0}},
        {"colour tints the image", {3}, {0, 0, 0}, {255, 255, 255}, 255, 1, {255, 128, 0}, {255, 128, 0}},
        {"mode 0 keeps alpha blending",
         {3, 0},
         {0, 0, 200},
         {200, 100, 50},
         255,
         0.5f,
         white,
         {100, 50, 125}},
        {"an unknown mode keeps light",
         {4, 9},
         {100, 100, 100},
         {100, 100, 100},
         255,
         1,
         white,
         {200, 200, 200}},
        {"solid after alpha draws solid",
         {3, 0, 2},
         {0, 0, 200},
         {200, 100, 50},
         255,
         0.5f,
         white,
         {200, 100, 50}},
    };
    for (const TCase& c : cases) {
        // Every case starts from solid and then applies its list, so the list alone decides which
        // mode is left when 0 or 9 keeps the earlier one.
        SetBlend(BLEND_SOLID);
        Fill(c.background);
        for (int mode : c.modes) SetBlend(mode);
        SetAlpha(c.alpha);
        SetColor(c.color.r, c.color.g, c.color.b);
        // The 8 x 8 image drawn at (20, 20) covers 20 to 27 in both directions, so (24, 24) is
        // inside and (10, 10) must still show the background; the image is released right after
        // the call.
        DrawImage(SolidImage(8, 8, c.image, c.imageAlpha), 20, 20);
        ExpectColor(Pixel(24, 24), c.expected, c.name);
        ExpectColor(Pixel(10, 10), c.background, std::string(c.name) + " (outside)");
        // Colour and alpha go back to white and 1 for the next case; the blend is reset at the top
        // of the loop.
        SetColor(255, 255, 255);
        SetAlpha(1);
    }
}

TEST_F(Drawing, TurnsAndMirrorsAboutTheHandle) {
    const TRgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
    // Centred, the handle sits at (4, 2), so the unturned image covers x 28 to 35 and y 30 to 33,
    // red at x 28 to 31 and blue at 32 to 35; turned 90 degrees it covers x 30 to 33 and y 28 to
    // 35 with red on top, and doubled it spans x 24 to 39 and y 28 to 35.
    struct TCase {
        const char* name;
        bool centred;
        float rotation, sx, sy;
        int redX, redY, blueX, blueY; // a pixel deep inside each half
        int emptyX, emptyY;           // a pixel the unturned image would cover
    };
    // An 8 x 4 image, red left and blue right, placed at (32, 32).
    const TCase cases[] = {
        {"unturned", true, 0, 1, 1, 29, 31, 34, 31, 31, 35},
        {"90 clockwise puts the right side down", true, 90, 1, 1, 31, 29, 31, 34, 29, 31},
        {"180 swaps the sides", true, 180, 1, 1, 34, 31, 29, 31, 31, 35},
        {"270 puts the right side up", true, 270, 1, 1, 31, 34, 31, 29, 29, 31},
        {"-90 equals 270", true, -90, 1, 1, 31, 34, 31, 29, 29, 31},
        {"450 equals 90", true, 450, 1, 1, 31, 29, 31, 34, 29, 31},
        {"negative x scale mirrors", true, 0, -1, 1, 34, 31, 29, 31, 31, 35},
        {"double size about the centre", true, 0, 2, 2, 25, 29, 38, 34, 31, 37},
        {"top-left handle turns about the corner", false, 90, 1, 1, 30, 33, 30, 38, 33, 33},
        {"top-left handle mirrored lies left", false, 0, -1, 1, 30, 33, 26, 33, 33, 33},
    };
    // With the handle at the top-left corner, a 90-degree turn about (32, 32) sends the image down
    // and to the left, over x 28 to 31 and y 32 to 39 with red above blue; mirroring puts it over
    // x 24 to 31 with red next to the corner.
    for (const TCase& c : cases) {
        SetBlend(BLEND_SOLID);
        Fill(black);
        // A fresh image each case, because MidHandleImage changes the image's handle and the
        // top-left cases need the default one.
        TImagePtr image = RedBlueImage(8, 4);
        if (c.centred) MidHandleImage(image);
        SetRotation(c.rotation);
        SetScale(c.sx, c.sy);
        DrawImage(image, 32, 32);
        ExpectColor(Pixel(c.redX, c.redY), red, std::string(c.name) + ": red half");
        ExpectColor(Pixel(c.blueX, c.blueY), blue, std::string(c.name) + ": blue half");
        // The uncovered pixel lies just outside where this case's image belongs, so a wrong turn
        // or mirror shows as colour there.
        ExpectColor(Pixel(c.emptyX, c.emptyY), black, std::string(c.name) + ": uncovered");
    }
}

TEST_F(Drawing, ViewportClipsEverythingAndClearFillsOnlyIt) {
    // The viewport starts at (10, 12) and is 20 x 16, so it covers x 10 to 29 and y 12 to 27; the
    // checks below test edge pixels and their neighbours outside.
    SetViewport(10, 12, 20, 16);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({10, 12, 20, 16}));
    Fill({255, 0, 0});
    ExpectColor(Pixel(10, 12), {255, 0, 0}, "viewport's first pixel");
    ExpectColor(Pixel(29, 27), {255, 0, 0}, "viewport's last pixel");
    ExpectColor(Pixel(9, 12), {0, 0, 0}, "left of the viewport");
    ExpectColor(Pixel(30, 27), {0, 0, 0}, "right of the viewport");
    ExpectColor(Pixel(29, 28), {0, 0, 0}, "below the viewport");

    SetBlend(BLEND_SOLID);
    SetColor(0, 255, 0);
    // The rectangle covers the whole window, and the text, 8 glyphs of 8 x 16 from (0, 0), reaches
    // into the viewport's top rows; only the parts inside the viewport may be drawn.
    DrawRect(0, 0, SCREEN, SCREEN);
    SetColor(0, 0, 255);
    DrawText("WWWWWWWW", 0, 0);
    ExpectColor(Pixel(20, 20), {0, 255, 0}, "rectangle inside");
    ExpectColor(Pixel(5, 5), {0, 0, 0}, "rectangle and text outside");
    ExpectColor(Pixel(40, 40), {0, 0, 0}, "rectangle outside");

    // A viewport hanging over the window's edge keeps to the window.
    SetViewport(-10, 50, 1000, 1000);
    // Clipped to the window this viewport covers x 0 to 63 and y 50 to 63; row 49 just above it
    // must stay black.
    Fill({9, 9, 9});
    ExpectColor(Pixel(0, 63), {9, 9, 9}, "overhanging viewport");
    ExpectColor(Pixel(63, 49), {0, 0, 0}, "above the overhanging viewport");
}

// Pictures drawn on the memory screen may wait to be drawn together; they still land in
// the order of the calls among the other operations, and before the picture goes away.
TEST_F(Drawing, PicturesLandInOrderWithFillsAndBeforeTheyGo) {
    TImagePtr red = SolidImage(16, 16, {255, 0, 0});
    SetBlend(BLEND_SOLID);
    DrawImage(red, 0, 0);
    // If the picture were drawn after this clear it would show at (5, 5).
    Fill({0, 0, 40});
    ExpectColor(Pixel(5, 5), {0, 0, 40}, "a clear after the picture covers it");

    DrawImage(red, 0, 0);
    SetColor(0, 255, 0);
    // The rectangle covers x 8 to 15 over the red picture's right half, so (12, 4) tells which of
    // the two landed last.
    DrawRect(8, 0, 8, 16);
    ExpectColor(Pixel(4, 4), {255, 0, 0}, "the picture");
    ExpectColor(Pixel(12, 4), {0, 255, 0}, "a rectangle drawn after it, on top");

    SetColor(255, 255, 255);
    DrawImage(SolidImage(8, 8, {0, 0, 255}), 32, 32); // the picture dies with this line
    // Passes only if the picture reached the screen before its image was released at the end of
    // the previous line.
    ExpectColor(Pixel(36, 36), {0, 0, 255}, "a picture released straight after drawing");
}

TEST_F(Drawing, TilesCoverTheViewportOnTheGridThroughThePoint) {
    // 4 x 4 tile: red top-left pixel, the rest blue.
    std::vector<uint8_t> rgba(4 * 4 * 4, 0);
    // Every pixel gets blue 255 and alpha 255; the next line then turns pixel 0 red by setting its
    // red byte and clearing its blue.
    for (int i = 0; i < 16; ++i) rgba[i * 4 + 2] = rgba[i * 4 + 3] = 255;
    rgba[0] = 255, rgba[2] = 0;
    TImagePtr tile = CreateImage(4, 4, rgba.data(), 0);
    MidHandleImage(tile); // tiling ignores the handle and the turn/scale state
    SetRotation(30);
    SetScale(3, 3);
    SetBlend(BLEND_SOLID);
    struct TCase {
        float x, y;
        int redX, redY; // one grid point inside the viewport
    };
    // The grid repeats every 4 pixels through (x, y), so the first red pixel in the viewport is
    // the first coordinate from 8 with the same remainder mod 4: (2, 3) gives (10, 11), (-3, -5)
    // gives (9, 11), (4000001, -4000003) gives (9, 9) and (0, 0) gives (8, 8). The large values
    // are still exact as floats.
    const TCase cases[] = {{2, 3, 10, 11}, {-3, -5, 9, 11}, {4000001, -4000003, 9, 9}, {0, 0, 8, 8}};
    for (const TCase& c : cases) {
        SetViewport(0, 0, SCREEN, SCREEN);
        Fill({0, 0, 0});
        // The full viewport lets the fill clear the whole screen; tiling then runs in the 16 x 16
        // viewport over x and y 8 to 23.
        SetViewport(8, 8, 16, 16);
        TileImage(tile, c.x, c.y);
        const std::string what = "grid through " + std::to_string(c.x) + ", " + std::to_string(c.y);
        for (int gy = c.redY; gy < 24; gy += 4)
            for (int gx = c.redX; gx < 24; gx += 4) {
                ExpectColor(Pixel(gx, gy), {255, 0, 0}, what);
                ExpectColor(Pixel(gx + 1, gy), {0, 0, 255}, what);
            }
        // Counts viewport pixels with neither red nor blue, which would mean a gap in the tiling;
        // the addition binds before ==.
        int uncovered = 0;
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x) uncovered += Pixel(x, y).r + Pixel(x, y).b == 0;
        EXPECT_EQ(uncovered, 0) << what;
        // The columns just left and right of the viewport must stay black.
        ExpectColor(Pixel(7, 12), {0, 0, 0}, what + ": outside");
        ExpectColor(Pixel(24, 12), {0, 0, 0}, what + ": outside");
    }
}

TEST_F(Drawing, TextSkipsCharactersWithoutGlyphs) {
    // Glyphs are 8 x 16: F, n and f give 24, and the byte above 0x7F adds nothing.
    EXPECT_EQ(TextWidth("F\xFCnf"), 24);
    EXPECT_EQ(TextHeight("F\xFCnf"), 16);
    EXPECT_EQ(TextWidth(""), 0);
    // Height stays one line even for empty text.
    EXPECT_EQ(TextHeight(""), 16);
    // The embedded NUL is part of the three-byte string and adds no width, leaving 2 glyphs.
    EXPECT_EQ(TextWidth(std::string("a\0b", 3)), 16);
    // Of these six bytes only three count towards the width, giving 24.
    EXPECT_EQ(TextWidth(" ~\x7F\x80\xFF\x1F"), 24);

    SetBlend(BLEND_SOLID);
    DrawText("F\xFCnf", 4, 4);
    const std::vector<uint8_t> umlaut = Screen();
    Fill({0, 0, 0});
    // Skipped bytes must not move the pen, so the same text without the umlaut must leave exactly
    // the same pixels.
    DrawText("Fnf", 4, 4);
    EXPECT_EQ(Screen(), umlaut);

    // Ink may appear only in the 24 x 16 box from (4, 4) that the three glyphs take; the colour is
    // still the default white, so any ink has red above 0.
    int inkInside = 0, inkOutside = 0;
    for (int y = 0; y < SCREEN; ++y)
        for (int x = 0; x < SCREEN; ++x) {
            const bool ink = Pixel(x, y).r > 0;
            const bool inside = x >= 4 && x < 28 && y >= 4 && y < 20;
            (inside ? inkInside : inkOutside) += ink;
        }
    EXPECT_GT(inkInside, 30);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(Drawing, TextFollowsColourScaleAndRotation) {
    SetBlend(BLEND_SOLID);
    SetColor(0, 200, 0);
    // Glyph row r and column c land at (10 + c, 10 + r), so the checks at y 13 and 20 sample glyph
    // rows 3 and 10.
    DrawText("F", 10, 10);
    // The F's top bar and stem.
    ExpectColor(Pixel(10, 13), {0, 200, 0}, "top bar");
    ExpectColor(Pixel(11, 20), {0, 200, 0}, "stem");
    ExpectColor(Pixel(14, 18), {0, 0, 0}, "right of the stem");

    Fill({0, 0, 0});
    SetScale(2, 2);
    // At scale 2 each glyph pixel becomes 2 x 2, so row r covers y 10 + 2r and the row below: row
    // 3 gives 16 and 17, and ink must end by y 35, the last of row 12.
    DrawText("F", 10, 10);
    ExpectColor(Pixel(10, 16), {0, 200, 0}, "doubled top bar");
    ExpectColor(Pixel(22, 17), {0, 200, 0}, "doubled top bar's end");
    ExpectColor(Pixel(10, 35), {0, 200, 0}, "doubled stem's foot");
    ExpectColor(Pixel(10, 36), {0, 0, 0}, "below the doubled baseline");

    // Turned a quarter clockwise about its origin the line runs downwards.
    Fill({0, 0, 0});
    SetScale(1, 1);
    SetRotation(90);
    // Turned 90 degrees clockwise about (40, 10), each 8-wide glyph runs 8 pixels down and its 16
    // rows extend to the left over x 24 to 39: the first F takes y 10 to 17 and the second y 18 to
    // 25.
    DrawText("FF", 40, 10);
    int inkFirst = 0, inkSecond = 0, inkElsewhere = 0;
    for (int y = 0; y < SCREEN; ++y)
        for (int x = 0; x < SCREEN; ++x) {
            if (Pixel(x, y).g == 0) continue;
            const bool column = x >= 24 && x < 40;
            if (column && y >= 10 && y < 18)
                ++inkFirst;
            else if (column && y >= 18 && y < 26)
                ++inkSecond;
            else
                ++inkElsewhere;
        }
    EXPECT_GT(inkFirst, 20);
    // Both glyphs are the same letter, so they must leave the same number of ink pixels.
    EXPECT_EQ(inkSecond, inkFirst);
    EXPECT_EQ(inkElsewhere, 0);
}

TEST_F(Drawing, RectanglesTakeScaleRotationAndBlend) {
    SetBlend(BLEND_ALPHA);
    SetAlpha(0.5f);
    SetColor(200, 0, 0);
    SetScale(2, 1);
    DrawRect(10, 10, 5, 5); // 10 x 5 on screen
    // Half of red 200 over black is 100; scale 2 in x gives x 10 to 19 and y 10 to 14, checked at
    // the last pixel inside and the first ones outside.
    ExpectColor(Pixel(19, 14), {100, 0, 0}, "scaled corner");
    ExpectColor(Pixel(20, 14), {0, 0, 0}, "past the scaled width");
    ExpectColor(Pixel(19, 15), {0, 0, 0}, "past the height");

    // Blend, alpha and colour carry over from the first draw; only scale and rotation change.
    Fill({0, 0, 0});
    SetScale(1, 1);
    SetRotation(180);
    DrawRect(40, 40, 10, 4); // turned about (40, 40): covers 30..39 x 36..39
    ExpectColor(Pixel(31, 37), {100, 0, 0}, "turned rectangle");
    ExpectColor(Pixel(45, 42), {0, 0, 0}, "where the unturned one would be");
}

TEST_F(Drawing, MaskedLoadingMakesBlackTransparent) {
    // Relative paths written and loaded in this test resolve inside the temporary folder.
    TTempFolder folder;
    TPixels file;
    file.width = 4;
    file.height = 1;
    // black, white, dark grey, black
    file.rgba = {0, 0, 0, 255, 255, 255, 255, 255, 1, 1, 1, 255, 0, 0, 0, 255};
    ASSERT_TRUE(WritePngFile("Pic.png", file));

    TImagePtr masked = LoadImage("Pic.png", IMAGE_MASKED);
    TImagePtr plain = LoadImage("Pic.png", 0);
    ASSERT_TRUE(masked && plain);
    // Masking makes pure black fully transparent, all four bytes zero, while white and the
    // near-black 1, 1, 1 stay opaque; the packed value ends in the alpha byte, as 0x000000FF for
    // unmasked black shows.
    EXPECT_EQ(ImagePixel(masked, 0, 0), 0x00000000u);
    EXPECT_EQ(ImagePixel(masked, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ImagePixel(masked, 2, 0), 0x010101FFu);
    EXPECT_EQ(ImagePixel(plain, 0, 0), 0x000000FFu);
    // Coordinates outside the image read as 0.
    EXPECT_EQ(ImagePixel(masked, 4, 0), 0u);
    EXPECT_EQ(ImagePixel(masked, -1, 0), 0u);

    // At scale 4 each image pixel covers 4 x 4 from (8, 8), so x 9, 13, 17 and 21 sample pixels 0
    // to 3; both the mask and the alpha blend must leave the red background under the transparent
    // ones.
    for (int blend : {BLEND_MASK, BLEND_ALPHA}) {
        SetBlend(BLEND_SOLID);
        Fill({255, 0, 0});
        SetBlend(blend);
        SetScale(4, 4);
        DrawImage(masked, 8, 8);
        ExpectColor(Pixel(9, 9), {255, 0, 0}, "black became transparent");
        ExpectColor(Pixel(13, 9), {255, 255, 255}, "white stays");
        ExpectColor(Pixel(17, 9), {1, 1, 1}, "near-black stays");
        ExpectColor(Pixel(21, 9), {255, 0, 0}, "black became transparent");
        DrawImage(plain, 8, 20);
        ExpectColor(Pixel(9, 21), {0, 0, 0}, "unmasked black is drawn");
    }
    // A missing file, and one that starts like a PNG but holds no valid image data, both load as
    // null.
    EXPECT_EQ(LoadImage("Missing.png"), nullptr);
    folder.Write("Broken.png", "\x89PNG\r\n\x1a\n garbage");
    EXPECT_EQ(LoadImage("Broken.png"), nullptr);
}

TEST_F(Drawing, ImagesSurviveAReopenedMode) {
    TImagePtr image = SolidImage(6, 6, {0, 180, 90});
    // With the handle at (1, 2), drawing at (20, 20) puts the top-left corner at (19, 18), and
    // drawing at (30, 30) puts it at (29, 28).
    SetImageHandle(image, 1, 2);
    SetBlend(BLEND_SOLID);
    DrawImage(image, 20, 20);
    ExpectColor(Pixel(19, 18), {0, 180, 90}, "first mode");

    for (int round = 0; round < 2; ++round) {
        // The mode is reopened while already open, twice, and the existing image must still draw;
        // text and rectangles must work in the new mode too.
        ASSERT_TRUE(OpenGraphics(SCREEN, SCREEN, 0, 0));
        SetBlend(BLEND_SOLID);
        DrawImage(image, 30, 30);
        ExpectColor(Pixel(29, 28), {0, 180, 90}, "after reopening");
        ExpectColor(Pixel(19, 18), {0, 0, 0}, "the new mode starts cleared");
        DrawText("A", 0, 40);
        DrawRect(50, 50, 2, 2);
        // The rectangle is white because opening a mode resets the colour.
        ExpectColor(Pixel(50, 50), {255, 255, 255}, "rectangle after reopening");
    }
    float hx, hy;
    GetImageHandle(image, hx, hy);
    // Checks both handle values at once: 1 * 10 + 2 = 12.
    EXPECT_EQ(hx * 10 + hy, 12);
    CloseGraphics();
    DrawImage(image, 1, 1); // no renderer: nothing to do, no crash
}

TEST_F(Drawing, OpeningAModeResetsTheState) {
    // Every setting is changed first so the reset by OpenGraphics shows on each of them.
    SetColor(1, 2, 3);
    SetAlpha(0.25f);
    SetBlend(BLEND_SHADE);
    SetRotation(45);
    SetScale(3, 4);
    SetViewport(1, 2, 3, 4);
    SetClearColor(9, 9, 9);
    ASSERT_TRUE(OpenGraphics(32, 16, 0, 0));
    int r, g, b, x, y, w, h;
    float sx, sy;
    GetColor(r, g, b);
    GetScale(sx, sy);
    GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({r, g, b, GetBlend(), x, y, w, h}),
              std::vector<int>({255, 255, 255, 1, 0, 0, 32, 16}));
    EXPECT_EQ(std::vector<float>({GetAlpha(), GetRotation(), sx, sy}), std::vector<float>({1, 0, 1, 1}));
    ClearScreen();
    TPixels pixels;
    ASSERT_TRUE(ReadBackBuffer(pixels));
    // The first pixel's colour bytes sum to zero, so the clear colour (9, 9, 9) set before opening
    // was dropped.
    EXPECT_EQ(pixels.rgba[0] + pixels.rgba[1] + pixels.rgba[2], 0); // clear colour back to black
}

// Filtered images are smoothed when scaled; unfiltered ones, and any image in the mask
// blend, keep hard pixel edges.
TEST_F(Drawing, FilteringSmoothsScaledImagesExceptWhenMasked) {
    const uint8_t rgba[] = {0, 0, 0, 255, 255, 255, 255, 255};
    TImagePtr filtered = CreateImage(2, 1, rgba, IMAGE_FILTERED);
    TImagePtr sharp = CreateImage(2, 1, rgba, 0);
    // Scale 16 x 4 stretches the 2 x 1 black-and-white image to 32 x 4, drawn at y 0, 10 and 20;
    // rows 2, 12 and 22 sample each copy.
    SetScale(16, 4);
    SetBlend(BLEND_ALPHA);
    DrawImage(filtered, 0, 0);
    DrawImage(sharp, 0, 10);
    SetBlend(BLEND_MASK);
    DrawImage(filtered, 0, 20);
    // Counts pixels in the row whose red lies strictly between 20 and 235, the grey steps a
    // smoothed edge leaves; a hard edge leaves none.
    auto greys = [&](int y) {
        int count = 0;
        for (int x = 0; x < 32; ++x) count += Pixel(x, y).r > 20 && Pixel(x, y).r < 235;
        return count;
    };
    EXPECT_GT(greys(2), 4);
    EXPECT_EQ(greys(12), 0);
    EXPECT_EQ(greys(22), 0);
}

// 8000 x 8000 pixels across the viewport's edges: only the visible part costs anything,
// and that part is drawn.
TEST_F(Drawing, QuadsFarLargerThanTheScreenCoverIt) {
    TImagePtr image = SolidImage(8, 8, {255, 255, 255});
    MidHandleImage(image);
    for (const float turn : {0.0f, 30.0f}) {
        Fill({0, 0, 0});
        SetBlend(BLEND_SOLID);
        // Scale 1000 makes the centred 8 x 8 image 8000 x 8000 around (32, 32), so it covers the
        // whole window turned or not.
        SetScale(1000, 1000);
        SetRotation(turn);
        DrawImage(image, SCREEN / 2, SCREEN / 2);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {SCREEN - 1, 0}, {0, SCREEN - 1}, {SCREEN - 1, SCREEN - 1}})
            ExpectColor(Pixel(x, y), {255, 255, 255}, "corner of a huge quad turned " + std::to_string(turn));
    }
}

// A quad thinner than a pixel draws exactly the pixels whose centres it covers: here the
// one column at x = 10, whether it is upright or mirrored.
TEST_F(Drawing, QuadsThinnerThanAPixelDrawTheCentresTheyCover) {
    TImagePtr image = SolidImage(8, 8, {255, 255, 255});
    for (const float sx : {0.001f, -0.001f}) {
        Fill({0, 0, 0});
        SetBlend(BLEND_SOLID);
        SetScale(sx, 2);
        // With width 8 * 0.001 = 0.008 the quad spans 10.497 to 10.505 upright, or 10.495 to
        // 10.503 when mirrored leftwards from its handle; either way it covers only the centre
        // 10.5 of column 10. Its height of 16 from y 4 covers rows 4 to 19.
        DrawImage(image, sx > 0 ? 10.497f : 10.503f, 4);
        for (int x = 0; x < SCREEN; ++x) {
            const int expected = x == 10 ? 255 : 0;
            EXPECT_EQ(Pixel(x, 10).r, expected) << "column " << x << ", scale " << sx;
        }
        EXPECT_EQ(Pixel(10, 2).r, 0) << "above the quad";
    }
    SetScale(1, 1);
}

TEST_F(Drawing, BadInputDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TImagePtr image = SolidImage(8, 8, {255, 255, 255});
    struct TCase {
        const char* name;
        std::function<void()> draw;
    };
    const TCase cases[] = {
        {"null image", [&] { DrawImage(nullptr, 10, 10); }},
        {"null tile", [&] { TileImage(nullptr, 0, 0); }},
        {"NaN x", [&] { DrawImage(image, nan, 10); }},
        {"infinite y", [&] { DrawImage(image, 10, inf); }},
        {"frame 1", [&] { DrawImage(image, 10, 10, 1); }},
        {"NaN tile origin", [&] { TileImage(image, nan, 0); }},
        {"NaN rectangle", [&] { DrawRect(nan, 0, 10, 10); }},
        {"infinite rectangle", [&] { DrawRect(0, 0, inf, 10); }},
        {"empty rectangle", [&] { DrawRect(0, 0, 0, 10); }},
        {"empty text", [&] { DrawText("", 0, 0); }},
        {"text at minus infinity", [&] { DrawText("X", 0, -inf); }},
        {"far away", [&] { DrawImage(image, 1e30f, 1e30f); }},
        {"far left", [&] { DrawImage(image, -1e30f, 10); }},
        {"NaN rotation",
         [&] {
             SetRotation(nan);
             DrawImage(image, 10, 10);
             DrawRect(0, 0, 10, 10);
             DrawText("X", 0, 0);
         }},
        {"infinite rotation",
         [&] {
             SetRotation(inf);
             DrawImage(image, 10, 10);
         }},
        {"scale 0, NaN or infinite",
         [&] {
             for (const auto& scale : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {nan, 1.0f}, {1.0f, inf}}) {
                 SetScale(scale.first, scale.second);
                 DrawImage(image, 10, 10);
                 DrawText("X", 10, 10);
                 DrawRect(10, 10, 5, 5);
             }
         }},
        {"absurd turned scale",
         [&] {
             // At this scale the test expects no pixels at all, unlike the 1000-fold scale in the
             // huge-quad test.
             SetScale(1e9f, 1e9f);
             SetRotation(10);
             DrawImage(image, 10, 10);
         }},
        {"NaN alpha",
         [&] {
             SetBlend(BLEND_ALPHA);
             SetAlpha(nan);
             DrawImage(image, 10, 10);
         }},
        {"alpha 0",
         [&] {
             SetBlend(BLEND_LIGHT);
             // Light adds the image times alpha, so alpha 0 adds nothing.
             SetAlpha(0);
             DrawImage(image, 10, 10);
         }},
        {"zero-width viewport",
         [&] {
             // Neither the draw nor the clear may touch anything in a zero-width viewport.
             SetViewport(10, 10, 0, 20);
             DrawImage(image, 10, 10);
             ClearScreen();
         }},
        {"negative viewport",
         [&] {
             SetViewport(10, 10, -5, -5);
             DrawRect(0, 0, 64, 64);
         }},
        {"viewport outside the window",
         [&] {
             SetViewport(100, 100, 10, 10);
             TileImage(image, 0, 0);
             ClearScreen();
         }},
    };
    // Each case runs after a black fill with a white clear colour and solid blend, and must leave
    // the screen exactly as it was.
    for (const TCase& c : cases) {
        SetViewport(0, 0, SCREEN, SCREEN);
        Fill({0, 0, 0});
        const std::vector<uint8_t> before = Screen();
        // A white clear colour makes any clear that escapes an empty or off-window viewport show
        // up.
        SetClearColor(255, 255, 255);
        SetBlend(BLEND_SOLID);
        c.draw();
        EXPECT_TRUE(Screen() == before) << c.name;
        // Rotation, scale and alpha set by a case go back to their defaults; viewport and blend
        // are reset at the top of the next round.
        SetRotation(0);
        SetScale(1, 1);
        SetAlpha(1);
    }

    // CreateImage returns null for zero or negative sizes, a width of 16385 and null pixel data;
    // the 16385-wide row carries valid data, so only its size fails it.
    EXPECT_EQ(CreateImage(0, 4, nullptr), nullptr);
    const std::vector<uint8_t> row(16385 * 4, 255);
    EXPECT_EQ(CreateImage(16385, 1, row.data()), nullptr);
    EXPECT_EQ(CreateImage(4, 4, nullptr), nullptr);
    EXPECT_EQ(CreateImage(-4, 4, row.data()), nullptr);
    // Queries on a null image all return 0, and the handle setters must accept it without effect.
    EXPECT_EQ(ImageWidth(nullptr) + ImageHeight(nullptr) + int(ImagePixel(nullptr, 0, 0)), 0);
    MidHandleImage(nullptr);
    SetImageHandle(nullptr, 1, 1);
}
} // namespace
