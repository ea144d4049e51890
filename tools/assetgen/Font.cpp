// A small stroke font of our own for captions drawn into pictures (titles, button labels,
// bonus symbols, the contact sheet). Each glyph is a set of polylines on a 4 x 6 grid,
// y downwards; strokes are drawn as round-capped lines, so the font scales to any size.
#include "AssetGen.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace assetgen {

namespace {

// Builds the glyph table on the first call and keeps it for the rest of the run. Each string lists
// x,y points separated by spaces, and '|' starts a new polyline. Points may lie outside the 4 x 6
// box, for example '_' at y = 6.5 and ',' down to 7. Lowercase 'x' has its own smaller glyph.
const std::map<char, const char*>& Glyphs() {
    static const std::map<char, const char*> glyphs = {
        {'A', "0,6 0,2 2,0 4,2 4,6|0,4 4,4"},
        {'B', "0,3 0,0 3,0 4,1 4,2 3,3 0,3 0,6 3,6 4,5 4,4 3,3"},
        {'C', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
        {'D', "0,0 0,6 2,6 4,4 4,2 2,0 0,0"},
        {'E', "4,0 0,0 0,6 4,6|0,3 3,3"},
        {'F', "4,0 0,0 0,6|0,3 3,3"},
        {'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2,3"},
        {'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
        {'I', "1,0 3,0|2,0 2,6|1,6 3,6"},
        {'J', "4,0 4,5 3,6 1,6 0,5"},
        {'K', "0,0 0,6|4,0 0,4|1.3,3 4,6"},
        {'L', "0,0 0,6 4,6"},
        {'M', "0,6 0,0 2,3 4,0 4,6"},
        {'N', "0,6 0,0 4,6 4,0"},
        {'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
        {'P', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
        {'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6"},
        {'R', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6"},
        {'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
        {'T', "0,0 4,0|2,0 2,6"},
        {'U', "0,0 0,5 1,6 3,6 4,5 4,0"},
        {'V', "0,0 2,6 4,0"},
        {'W', "0,0 1,6 2,3 3,6 4,0"},
        {'X', "0,0 4,6|4,0 0,6"},
        {'Y', "0,0 2,3 4,0|2,3 2,6"},
        {'Z', "0,0 4,0 0,6 4,6"},
        {'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3,2 1,4"},
        {'1', "1,1 2,0 2,6|1,6 3,6"},
        {'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
        {'3', "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5|1.5,3 3,3"},
        {'4', "3,6 3,0 0,4 4,4"},
        {'5', "4,0 0,0 0,3 3,3 4,4 4,5 3,6 1,6 0,5"},
        {'6', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
        {'7', "0,0 4,0 1,6"},
        {'8', "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
        {'9', "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 1,6 0,5"},
        {'.', "2,6 2,6"},
        {',', "2,5.5 1.3,7"},
        {':', "2,1.8 2,1.8|2,5.2 2,5.2"},
        {'!', "2,0 2,4|2,6 2,6"},
        {'?', "0,1 1,0 3,0 4,1 4,2 2,3.5 2,4.2|2,6 2,6"},
        {'-', "1,3 3,3"},
        {'+', "0.5,3 3.5,3|2,1.5 2,4.5"},
        {'/', "4,0 0,6"},
        {'\\', "0,0 4,6"},
        {'_', "0,6.5 4,6.5"},
        {'=', "0.5,2 3.5,2|0.5,4 3.5,4"},
        {'(', "3,0 1.5,2 1.5,4 3,6"},
        {')', "1,0 2.5,2 2.5,4 1,6"},
        {'[', "3,0 1.5,0 1.5,6 3,6"},
        {']', "1,0 2.5,0 2.5,6 1,6"},
        {'<', "4,0 0,3 4,6"},
        {'>', "0,0 4,3 0,6"},
        {'$', "4,1 1,1 0,2 1,3 3,3 4,4 3,5 0,5|2,-0.3 2,6.3"},
        {'%', "0,6 4,0|0.6,0.6 0.6,1.2|3.4,4.8 3.4,5.4"},
        {'*', "2,1.2 2,4.8|0.5,2 3.5,4|3.5,2 0.5,4"},
        {'\'', "2,0 2,1.5"},
        {'#', "1,0.5 1,5.5|3,0.5 3,5.5|0,2 4,2|0,4 4,4"},
        {'x', "0.5,2.5 3.5,6|3.5,2.5 0.5,6"},
    };
    return glyphs;
}

struct TSegment {
    float x0, y0, x1, y1;
};

// Turns one character's string into line segments between the successive points of each polyline.
// A character with no glyph after the lowercase fallback, such as a space, gives an empty list, so
// it only advances the pen.
std::vector<TSegment> GlyphSegments(char ch) {
    const auto& glyphs = Glyphs();
    auto it = glyphs.find(ch);
    // Subtracting 32 turns ASCII a..z into A..Z. The fallback runs only when the lowercase letter
    // has no entry of its own.
    if (it == glyphs.end() && ch >= 'a' && ch <= 'z') it = glyphs.find(static_cast<char>(ch - 32));
    std::vector<TSegment> segments;
    if (it == glyphs.end()) return segments;
    const char* s = it->second;
    bool havePrev = false;
    float px = 0, py = 0;
    while (*s) {
        if (*s == '|') {
            // '|' ends the current polyline, so the next point starts a new line instead of
            // joining the last one.
            havePrev = false;
            ++s;
            continue;
        }
        if (*s == ' ') {
            ++s;
            continue;
        }
        // strtof reads the x value and stops at the comma, end + 1 steps over the comma, then y is
        // read and parsing resumes after it.
        char* end = nullptr;
        const float x = std::strtof(s, &end);
        s = end + 1; // skip the comma
        const float y = std::strtof(s, &end);
        s = end;
        // The first point of a polyline only sets the pen. Each later point adds a segment from
        // the previous point.
        if (havePrev) segments.push_back({px, py, x, y});
        // A polyline of one point repeated draws a dot.
        px = x;
        py = y;
        havePrev = true;
    }
    return segments;
}

// Glyphs are 4 units wide, so at spacing 1 there are two units of gap between characters.
constexpr float ADVANCE = 6.f; // grid units per character

} // namespace

TTextStyle Style(float height, float weight, const TColor& color, float spacing) {
    TTextStyle style;
    style.height = height;
    style.weight = weight;
    style.color = color;
    style.spacing = spacing;
    return style;
}

// Measures from the left edge of the first glyph to the right edge of the last: n advances minus
// the gap after the last glyph. Example: "AB" at height 12 and spacing 1 gives unit 2 and (2*6 -
// 2) * 2 = 20 pixels. Slant is not included.
float TextWidth(const std::string& text, const TTextStyle& style) {
    if (text.empty()) return 0;
    const float unit = style.height / 6.f;
    return (text.size() * ADVANCE * style.spacing - (ADVANCE * style.spacing - 4)) * unit;
}

void DrawText(TCanvas& canvas, const std::string& text, float x, float y, const TTextStyle& style,
              TBlend blend) {
    // All strokes of the text are unioned per pixel, so overlapping joints do not darken.
    const float unit = style.height / 6.f;
    std::vector<TSegment> all;
    for (size_t i = 0; i < text.size(); ++i) {
        // Pen position for character i. y is the top of the glyph box.
        const float ox = x + i * ADVANCE * style.spacing * unit;
        for (TSegment s : GlyphSegments(text[i])) {
            auto map = [&](float gx, float gy, float& outX, float& outY) {
                // Slant shifts a point right by (6 - gy) * unit * slant. The bottom row gy = 6
                // stays in place and the top row moves furthest.
                outX = ox + gx * unit + (6 - gy) * unit * style.slant;
                outY = y + gy * unit;
            };
            TSegment m;
            map(s.x0, s.y0, m.x0, m.y0);
            map(s.x1, s.y1, m.x1, m.y1);
            all.push_back(m);
        }
    }
    if (all.empty()) return;
    const float half = style.weight / 2;
    // The bounding box of all segments, widened by half the stroke plus two pixels, limits Shade
    // to the pixels the text can touch.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const TSegment& s : all) {
        minX = std::min({minX, s.x0, s.x1});
        maxX = std::max({maxX, s.x0, s.x1});
        minY = std::min({minY, s.y0, s.y1});
        maxY = std::max({maxY, s.y0, s.y1});
    }
    const TColor color = style.color;
    canvas.Shade(
        static_cast<int>(minX - half - 2), static_cast<int>(minY - half - 2),
        static_cast<int>(maxX + half + 2), static_cast<int>(maxY + half + 2),
        [&](float px, float py) {
            float best = 1e9f;
            for (const TSegment& s : all) {
                // Skips any segment whose padded box misses the pixel. Such a segment lies more
                // than half + 1 away on one axis, so it cannot add coverage here.
                if (px < std::min(s.x0, s.x1) - half - 1 || px > std::max(s.x0, s.x1) + half + 1) continue;
                if (py < std::min(s.y0, s.y1) - half - 1 || py > std::max(s.y0, s.y1) + half + 1) continue;
                const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
                const float len2 = dx * dx + dy * dy;
                // Projects the pixel onto the segment and clamps to its ends. A zero-length
                // segment, as used for dots, gives t = 0 and the distance to its single point,
                // which draws a round dot.
                const float t = len2 > 1e-9f ? Clamp01(((px - s.x0) * dx + (py - s.y0) * dy) / len2) : 0.f;
                const float ex = px - (s.x0 + t * dx), ey = py - (s.y0 + t * dy);
                // Keeping the smallest distance over all segments is what unions the strokes.
                best = std::min(best, std::sqrt(ex * ex + ey * ey));
            }
            TColor c = color;
            // Coverage ramps over one pixel: full when best <= half - 0.5, zero when best >= half
            // + 0.5. Example: weight 3 (half 1.5) gives 0.5 at distance 1.5.
            c.a = color.a * Clamp01(0.5f - (best - half));
            return c;
        },
        blend);
}

void DrawTextCentered(TCanvas& canvas, const std::string& text, float cx, float cy, const TTextStyle& style,
                      TBlend blend) {
    // Centres horizontally on TextWidth and vertically on the 0..6 glyph box, whose height is
    // style.height.
    DrawText(canvas, text, cx - TextWidth(text, style) / 2, cy - style.height / 2, style, blend);
}

void DrawGlowText(TCanvas& canvas, const std::string& text, float cx, float cy, const TTextStyle& style,
                  const TColor& glow, float glowRadius) {
    // The glow text goes on its own canvas-sized layer so that only it is blurred. It is 2.2 times
    // as heavy and is added first, then the normal text is drawn over it.
    TCanvas layer(canvas.W(), canvas.H());
    TTextStyle wide = style;
    wide.weight = style.weight * 2.2f;
    wide.color = glow;
    DrawTextCentered(layer, text, cx, cy, wide);
    canvas.Draw(layer.Blurred(glowRadius), 0, 0, TBlend::Add);
    DrawTextCentered(canvas, text, cx, cy, style);
}

} // namespace assetgen
