// The asset generator: procedural drawing and sound synthesis for every picture and sound
// of the game folder. Everything here is deterministic: a fixed seed per asset, no clock,
// no platform random numbers, so two runs write the same bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TPixels;

namespace assetgen {

// ---------------------------------------------------------------------------------------
// Numbers

constexpr float PI = 3.14159265358979f;

inline float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}

// SplitMix64: small, fast and the same on every machine.
class TRng {
public:
    explicit TRng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Float() { return static_cast<float>(Next() >> 40) / 16777216.f; } // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Float(); }
    int Int(int a, int b) { return a + static_cast<int>(Next() % static_cast<uint64_t>(b - a + 1)); }

private:
    uint64_t state;
};

// Value noise on an integer lattice. A period > 0 wraps the lattice so the noise tiles
// with that period (in lattice cells).
float ValueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
// Fractal sum of octaves, roughly in [0, 1]. With periods the result tiles every
// periodX x periodY units of the first octave.
float Fbm(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0, float gain = 0.5f);
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);

// ---------------------------------------------------------------------------------------
// Colours and the canvas

struct TColor {
    float r = 0, g = 0, b = 0, a = 1;
};
inline TColor Rgb(int r, int g, int b, float a = 1.f) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}
inline TColor Mix(const TColor& x, const TColor& y, float t) {
    return {Lerp(x.r, y.r, t), Lerp(x.g, y.g, t), Lerp(x.b, y.b, t), Lerp(x.a, y.a, t)};
}
inline TColor Scale(const TColor& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline TColor WithAlpha(const TColor& c, float a) {
    return {c.r, c.g, c.b, a};
}

using TPaint = std::function<TColor(float x, float y)>;
inline TPaint Solid(const TColor& c) {
    return [c](float, float) { return c; };
}
// Linear gradient between two points.
TPaint LinearGradient(float x0, float y0, TColor c0, float x1, float y1, TColor c1);
TPaint RadialGradient(float cx, float cy, float radius, TColor inner, TColor outer);

struct TPoint {
    float x, y;
};
using TPolygon = std::vector<TPoint>;

enum class TBlend { Over, Add, Replace };

// A picture being drawn: floating-point RGBA with premultiplied alpha. Coordinates are
// pixel units with (0, 0) at the top-left corner of the top-left pixel; pixel centres are
// at half units.
class TCanvas {
public:
    TCanvas() = default;
    TCanvas(int width, int height, TColor fill = {0, 0, 0, 0});
    int W() const { return width; }
    int H() const { return height; }
    // Premultiplied pixel access.
    float* At(int x, int y) { return &px[(static_cast<size_t>(y) * width + x) * 4]; }
    const float* At(int x, int y) const { return &px[(static_cast<size_t>(y) * width + x) * 4]; }
    TColor Get(int x, int y) const; // straight alpha
    // Composites a straight-alpha colour over a pixel with the given coverage.
    void Plot(int x, int y, const TColor& c, float coverage, TBlend blend = TBlend::Over);

    // Shapes, anti-aliased. Coverage is computed per pixel; the paint is sampled at the
    // pixel centre.
    void FillCircle(float cx, float cy, float r, const TPaint& paint, TBlend blend = TBlend::Over);
    void FillEllipse(float cx, float cy, float rx, float ry, const TPaint& paint,
                     TBlend blend = TBlend::Over);
    void FillRect(float x0, float y0, float x1, float y1, const TPaint& paint, TBlend blend = TBlend::Over);
    void FillRoundRect(float x0, float y0, float x1, float y1, float radius, const TPaint& paint,
                       TBlend blend = TBlend::Over);
    void StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width,
                         const TPaint& paint, TBlend blend = TBlend::Over);
    void FillPolygon(const TPolygon& poly, const TPaint& paint, TBlend blend = TBlend::Over);
    void Line(float x0, float y0, float x1, float y1, float width, const TPaint& paint,
              TBlend blend = TBlend::Over);
    void Ring(float cx, float cy, float r, float width, const TPaint& paint, TBlend blend = TBlend::Over);
    // Soft radial glow: intensity falls off smoothly to 0 at the radius.
    void Glow(float cx, float cy, float radius, const TColor& c, float power = 2.f);
    // General per-pixel shader over a rectangle: the function returns the colour and its
    // coverage in the alpha channel.
    void Shade(int x0, int y0, int x1, int y1, const TPaint& shader, TBlend blend = TBlend::Over);

    // Whole-canvas operations.
    void Draw(const TCanvas& src, float dx, float dy, TBlend blend = TBlend::Over, float alpha = 1.f);
    // Covers the whole canvas with copies of a tile laid edge to edge from the top-left corner.
    void TileOver(const TCanvas& tile, TBlend blend = TBlend::Over, float alpha = 1.f);
    void DrawScaled(const TCanvas& src, float dx, float dy, float scale, TBlend blend = TBlend::Over);
    TCanvas Blurred(float radius, bool wrap = false) const;
    TCanvas Downsampled(int factor) const;
    TCanvas Resized(int newWidth, int newHeight) const; // box filter for shrinking
    TCanvas FlippedY() const;
    TCanvas Rotated180() const;
    // A glow of the canvas's own content added under or over it.
    void AddBloom(float radius, float strength);
    void Multiply(const TColor& c);
    // Keeps fully covered opaque pixels from being pure black (pure black is transparent
    // for the game's masked loading).
    void AvoidPureBlack();
    void ClampAll();
    TPixels ToPixels() const;

private:
    template <class Coverage>
    void Cover(int x0, int y0, int x1, int y1, Coverage coverage, const TPaint& paint, TBlend blend);

    int width = 0, height = 0;
    std::vector<float> px;
};

// ---------------------------------------------------------------------------------------
// Text: a stroke font of our own. Glyphs sit on a 4 x 6 grid; the advance is 6 units.

struct TTextStyle {
    float height = 12;   // cap height in pixels
    float weight = 1.5f; // stroke width in pixels
    TColor color{1, 1, 1, 1};
    float slant = 0;     // horizontal shift per unit of height (italic look)
    float spacing = 1.f; // multiplies the advance
};
TTextStyle Style(float height, float weight, const TColor& color, float spacing = 1.f);
float TextWidth(const std::string& text, const TTextStyle& style);
void DrawText(TCanvas& canvas, const std::string& text, float x, float y, const TTextStyle& style,
              TBlend blend = TBlend::Over);
void DrawTextCentered(TCanvas& canvas, const std::string& text, float cx, float cy, const TTextStyle& style,
                      TBlend blend = TBlend::Over);
// Text with a soft glow behind it.
void DrawGlowText(TCanvas& canvas, const std::string& text, float cx, float cy, const TTextStyle& style,
                  const TColor& glow, float glowRadius);

// ---------------------------------------------------------------------------------------
// Shaded hulls: a height field with albedo, lit like a 3-D model and optionally rolled
// about the vertical axis (the banking pictures).

class THull {
public:
    // Works at 'ss' times the final size; all coordinates given to it are final pixels.
    THull(int width, int height, int ss = 4);
    int W() const { return width; }
    int H() const { return height; }
    // Adds a solid part: polygon outline with a rounded bevel of the given width (pixels)
    // and height; 'paint' gives the albedo.
    void AddPart(const TPolygon& poly, float bevel, float height, const TPaint& paint, float gloss = 0.5f);
    void AddEllipsePart(float cx, float cy, float rx, float ry, float height, const TPaint& paint,
                        float gloss = 0.5f);
    // Paints over existing parts without changing the shape (stripes, panels, markings).
    void PaintPolygon(const TPolygon& poly, const TPaint& paint, float gloss = -1.f);
    void PaintEllipse(float cx, float cy, float rx, float ry, const TPaint& paint, float gloss = -1.f);
    // Thin engraved panel lines.
    void Groove(float x0, float y0, float x1, float y1, float depth = 0.6f);
    // Light that is not shaded (engines, windows, lamps), drawn after lighting.
    void Emit(float cx, float cy, float radius, const TColor& c);
    void EmitPolygon(const TPolygon& poly, const TColor& c);
    // A crater: a bowl pressed into the surface with a slight rim.
    void Dent(float cx, float cy, float r, float depth);
    // Surface roughness from noise (for rocks).
    void Roughen(uint32_t seed, float amount, float scale);
    // Renders the lit hull; roll in degrees (positive: the left side dips away, as when
    // banking left).
    TCanvas Render(float rollDegrees = 0.f, float lightAngle = -40.f) const;

private:
    int width, height, ss, sw, sh;
    std::vector<float> height_, gloss_, cover_;
    std::vector<TColor> albedo_;
    TCanvas emissive; // final resolution is not enough for crisp lights; kept at ss
};

// Mirrors a half outline (x >= cx, listed from top to bottom) into a closed polygon.
TPolygon Mirror(const TPolygon& rightHalf, float cx);
TPolygon Translate(const TPolygon& poly, float dx, float dy);
TPolygon ScalePoly(const TPolygon& poly, float sx, float sy, float cx = 0, float cy = 0);
TPolygon RegularPolygon(float cx, float cy, float r, int sides, float rotationDeg = 0);
TPolygon Star(float cx, float cy, float outer, float inner, int points, float rotationDeg = 0);

// ---------------------------------------------------------------------------------------
// Sounds: mono float samples in [-1, 1] at SAMPLE_RATE.

constexpr int SAMPLE_RATE = 22050;
using TSamples = std::vector<float>;

// Normalises the peak to 'peakDb' dBFS, fades in and out (milliseconds) and encodes a
// 16-bit PCM WAV file.
std::string EncodeWav(TSamples samples, float peakDb = -1.f, float fadeInMs = 3.f, float fadeOutMs = 8.f);
// The same without fades, for seamless loops (the loop must already be periodic).
std::string EncodeLoopWav(TSamples samples, float peakDb = -1.f);

// ---------------------------------------------------------------------------------------
// Output: every asset is registered with its game path; the main program writes them and
// builds the contact sheet.

struct TOutput {
    std::string gamePath; // "Gfx\\GUI\\ButtonAd.png"
    TCanvas picture;      // for pictures
    std::string bytes;    // for sounds
    bool isPicture = true;
};

class TAssets {
public:
    void Picture(const std::string& gamePath, TCanvas canvas);
    void Sound(const std::string& gamePath, std::string wavBytes);
    const std::vector<TOutput>& All() const { return outputs; }

private:
    std::vector<TOutput> outputs;
};

// The generators, one per area of the game.
void MakeGuiPictures(TAssets& out);
void MakeBackgrounds(TAssets& out);
void MakePlayerShips(TAssets& out);
void MakeEnemies(TAssets& out);
void MakeEquipment(TAssets& out);
void MakeBonusPictures(TAssets& out);
void MakeParticles(TAssets& out);
void MakeSounds(TAssets& out);
void MakeMusic(TAssets& out);

// Shared pieces used by several generators.
// Painted metal: the base colour with faint noise and a grid of slightly varied panels.
TPaint Metal(TColor base, uint32_t seed, float panelSize = 8.f, float variation = 0.08f);
TPolygon MirrorX(const TPolygon& poly, float cx); // the same outline on the other side
TCanvas StarLayer(int size, uint32_t seed, int count, float maxRadius, float brightness, bool opaque);
TCanvas SpacePanel(int w, int h, uint32_t seed); // dark technical panel background
TCanvas RenderPlayerShip(const std::string& name, int size, float rollDegrees);
// The desktop icon (square, size pixels), from the ship every game starts with.
TCanvas DesktopIcon(int size);
// A planet disc with a halo. The surface function gets the position on the disc (dx, dy in
// -1 .. 1, y down) and the facing towards the viewer (nz, 1 at the centre, 0 at the rim).
using TSurface = std::function<TColor(float dx, float dy, float nz)>;
void DrawSphere(TCanvas& canvas, float cx, float cy, float r, const TColor& halo, float haloScale,
                const TSurface& surface);

} // namespace assetgen
