#include "ui/InputField.h"

#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Text.h"

#include <algorithm>

std::shared_ptr<TObjectList<TINPT_FIELD>> InputFieldList;

namespace {

constexpr int CHAR_BACKSPACE = 8;
constexpr int CHAR_ENTER = 13;

bool IsLetter(int ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool IsDigit(int ch) {
    return ch >= '0' && ch <= '9';
}

// The character with the field's filter applied; 0 when it is refused.
int Filtered(int ch, uint8_t filter) {
    if ((filter & FIELD_NO_LETTERS) && IsLetter(ch)) return 0;
    if ((filter & FIELD_NO_DIGITS) && IsDigit(ch)) return 0;
    if ((filter & FIELD_ONLY_LETTERS_AND_DIGITS) && !IsLetter(ch) && !IsDigit(ch)) return 0;
    return ch;
}

uint16_t Length(const std::string& text) {
    return static_cast<uint16_t>(text.size());
}

} // namespace

TInputFieldPtr TINPT_FIELD::Create(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                                   const std::string& caption, uint8_t charFilter) {
    if (!InputFieldList) InputFieldList = std::make_shared<TObjectList<TINPT_FIELD>>();
    auto field = std::make_shared<TINPT_FIELD>();
    field->x = x;
    field->y = y;
    field->width = width;
    field->height = height;
    field->caption = caption;
    field->charFilter = charFilter;
    field->link = InputFieldList->AddLast(field);
    return field;
}

void TINPT_FIELD::SetColors(int32_t border, int32_t fill, int32_t focusedFill, int32_t captionRgb,
                            float newAlpha) {
    borderColour = border;
    fillColour = fill;
    focusedFillColour = focusedFill;
    captionColour = captionRgb;
    alpha = newAlpha;
}

// A caret left behind the end of a shorter text would make the next Backspace or Delete
// cut outside the text.
void TINPT_FIELD::SetText(const std::string& newText, bool focus, uint8_t flags) {
    text = newText;
    if (focus) Focus();
    cursor = std::min(cursor, Length(text));
    drawFlags = flags;
}

void TINPT_FIELD::Focus() {
    if (InputFieldList)
        for (const TInputFieldPtr& field : *InputFieldList) field->focused = false;
    focused = true;
    cursor = Length(text);
}

// Characters typed while no field has the focus are dropped: kept in the queue, they would
// land in whichever field the player clicks next.
bool TINPT_FIELD::UpdateAll(int32_t mouseX, int32_t mouseY, bool mouseHit) {
    bool anyFocused = false;
    // A field can lose its focus later in the walk only to another field, which then reports it.
    if (InputFieldList)
        for (const TInputFieldPtr& field : *InputFieldList)
            if (field->Update(mouseX, mouseY, mouseHit)) anyFocused = true;
    if (!anyFocused)
        while (GetChar() != 0) {
        }
    if (!InputFieldList) return false;
    SetColor(255, 255, 255);
    SetAlpha(1);
    return anyFocused;
}

bool TINPT_FIELD::Update(int32_t mouseX, int32_t mouseY, bool mouseHit) {
    if (focused) {
        int ch = GetChar();
        if (ch == CHAR_BACKSPACE && cursor > 0) {
            text.erase(cursor - 1u, 1);
            --cursor;
        } else if (ch == CHAR_ENTER) {
            focused = false;
        }
        if (KeyHit(KEY_DELETE) && cursor < text.size()) text.erase(cursor, 1);
        if (KeyHit(KEY_LEFT) && cursor > 0) --cursor;
        if (KeyHit(KEY_RIGHT) && cursor < text.size()) ++cursor;
        if (KeyHit(KEY_END)) cursor = Length(text);
        if (KeyHit(KEY_HOME)) cursor = 0;
        ch = Filtered(ch, charFilter);
        if (ch > 30 && ch <= 254) {
            text.insert(text.begin() + cursor, static_cast<char>(ch));
            ++cursor;
        }
    } else if (x < mouseX && mouseX < x + width && y < mouseY && mouseY < y + height && mouseHit) {
        Focus();
    }
    Draw();
    return focused;
}

void TINPT_FIELD::Draw() {
    const float left = x;
    const float top = y;
    SetColorRGB(borderColour);
    SetAlpha(focused ? 1.0f : alpha);
    DrawRect(left, top, width, height);
    if (focused) {
        SetColorRGB(focusedFillColour);
        SetAlpha(1);
    } else {
        SetColorRGB(fillColour);
        SetAlpha(alpha);
    }
    DrawRect(left + 1, top + 1, width - 2.0f, height - 2.0f);
    if (drawFlags & FIELD_CAPTION) {
        SetColorRGB(captionColour);
        DrawText(caption, left + 2, top + 2);
    }

    // The tail that fits: as many characters as the average glyph width allows. Text of
    // characters without glyphs has no width to go by and is shown whole.
    std::string shown = text;
    const int room = width - 8;
    const int textWidth = TextWidth(shown);
    if (textWidth > room && !shown.empty()) {
        const int glyphWidth = textWidth / static_cast<int>(shown.size());
        if (glyphWidth > 0) shown = Right(shown, std::max(room / glyphWidth, 0));
    }

    uint16_t offset = 2;
    if (drawFlags & FIELD_CENTRED) offset = static_cast<uint16_t>(2 + width / 2 - TextWidth(shown) / 2);
    const float textTop = top + static_cast<float>(TextHeight(caption) + 2);
    DrawText(shown, left + offset, textTop);
    if (focused) {
        const float caret = left + offset + static_cast<float>(TextWidth(Left(shown, cursor)));
        DrawRect(caret, textTop, 2, static_cast<float>(TextHeight(shown)));
    }
}

void TINPT_FIELD::SetColorRGB(int32_t rgb) {
    SetColor((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
}

TInputFieldPtr TINPT_FIELD::Remove() {
    TObjectLink<TINPT_FIELD> place = link;
    place.Remove();
    return nullptr;
}
