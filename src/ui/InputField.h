// The text input field of the menus. It is not a widget of a TGUI: every live field sits
// in one global list, and the menus update and draw them all with UpdateAll once a frame,
// passing the mouse values their TGUI read. A field stays in the list, and keeps being
// drawn, until Remove, so states remove their fields when they leave.
//
// At most one field is focused; the focused field takes the typed characters and the
// editing keys. Clicking into a field focuses it; Enter or focusing another field ends
// the focus, clicking elsewhere does not. Coordinates are real pixels.
#pragma once

#include "app/ObjectList.h"

#include <cstdint>
#include <memory>
#include <string>

class TINPT_FIELD;
using TInputFieldPtr = std::shared_ptr<TINPT_FIELD>;

// Bits of TINPT_FIELD::drawFlags.
constexpr uint8_t FIELD_CENTRED = 1;
constexpr uint8_t FIELD_CAPTION = 2;
// Bits of TINPT_FIELD::charFilter.
constexpr uint8_t FIELD_NO_LETTERS = 1;
constexpr uint8_t FIELD_NO_DIGITS = 2;
constexpr uint8_t FIELD_ONLY_LETTERS_AND_DIGITS = 4;

// Colours are packed RGB: red in bits 16-23, green 8-15, blue 0-7.
constexpr int32_t PackRgb(int r, int g, int b) {
    return (r << 16) | (g << 8) | b;
}

class TINPT_FIELD {
public:
    uint16_t x = 0;
    uint16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::string caption; // drawn in the top-left corner with FIELD_CAPTION
    std::string text;
    int32_t borderColour = PackRgb(15, 196, 255);
    int32_t fillColour = PackRgb(0, 8, 162);          // while not focused
    int32_t focusedFillColour = PackRgb(15, 27, 255); // while focused
    int32_t captionColour = PackRgb(214, 186, 0);     // caption and text
    float alpha = 1;                                  // while not focused
    bool focused = false;
    uint8_t drawFlags = 0;
    TObjectLink<TINPT_FIELD> link; // the place in InputFieldList
    uint8_t charFilter = 0;
    uint16_t cursor = 0; // caret, 0 .. length of text

    // A new field appended to the global list (which the first call creates).
    static TInputFieldPtr Create(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                                 const std::string& caption, uint8_t charFilter);
    void SetColors(int32_t border, int32_t fill, int32_t focusedFill, int32_t captionRgb, float alpha);
    // Replaces the text and sets drawFlags; with focus the field is focused and the caret
    // goes to the end, otherwise the caret stays where it was (but never past the end).
    void SetText(const std::string& newText, bool focus, uint8_t flags);
    std::string GetText() const { return text; }
    // Unfocuses every field of the list, focuses this one, caret to the end.
    void Focus();
    // Updates and draws every field of the list in order, then leaves white and alpha 1.
    // True when a field is focused afterwards; false before the first field was created.
    // Without a focused field the typed characters are dropped.
    static bool UpdateAll(int32_t mouseX, int32_t mouseY, bool mouseHit);
    // One frame of this field: the keyboard while focused, otherwise a click into it; then
    // Draw. Returns whether the field is focused.
    bool Update(int32_t mouseX, int32_t mouseY, bool mouseHit);
    // A text wider than the field shows only its tail, the caret following the shown part.
    void Draw();
    static void SetColorRGB(int32_t rgb);
    std::string GetString() const { return text; }
    // Leaves the global list; it is then neither updated nor drawn. Returns null, for the
    // caller to store in place of its reference.
    TInputFieldPtr Remove();
};

// Created by the first Create.
extern std::shared_ptr<TObjectList<TINPT_FIELD>> InputFieldList;
