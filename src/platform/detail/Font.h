// The built-in bitmap font: 96 glyphs of 8 x 16 pixels for the character codes 32..127.
#pragma once

#include <cstdint>

constexpr int FONT_GLYPH_WIDTH = 8;
constexpr int FONT_GLYPH_HEIGHT = 16;
constexpr int FONT_FIRST_CODE = 32;
constexpr int FONT_GLYPH_COUNT = 96;

// The glyph of a character byte, or -1 when the font has none (it is then neither drawn
// nor counted).
inline int FontGlyphIndex(unsigned char code) {
    return code >= FONT_FIRST_CODE && code < FONT_FIRST_CODE + FONT_GLYPH_COUNT ? code - FONT_FIRST_CODE : -1;
}

// One row of a glyph; bit 7 is the leftmost pixel.
uint8_t FontGlyphRow(int glyph, int row);
