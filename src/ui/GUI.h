// The widget kit of the menu screens: a container (TGUI) that owns buttons, labels and a
// mouse cursor, draws them once a frame and turns clicks into named events.
//
// A menu state creates one TGUI in its Enter, calls Update once per frame (this both
// handles the mouse and draws the widgets) and then reads `events`, the names raised in
// that frame. Menu trees name their events hierarchically ("_Options._GFX.1280") so that
// whole groups of buttons can be hidden, shown or removed by a name fragment: a pattern
// matches a name that contains it (case-sensitive); the empty pattern matches every name.
//
// Button positions are given in virtual units and kept in real pixels. The game has one
// font, the built-in one, so widgets carry no font of their own.
#pragma once

#include "app/ObjectList.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TRgb {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
};

class TGUI;

// Values of TGadget::order. Higher orders are drawn first, so the cursor lies on top.
constexpr int32_t GADGET_ORDER_CURSOR = 1;
constexpr int32_t GADGET_ORDER_BUTTON = 2;
constexpr int32_t GADGET_ORDER_LABEL = 3;

class TGadget {
public:
    TGUI* gui = nullptr; // the owner; null after removal
    int32_t order = 0;
    TObjectLink<TGadget> link; // the place in the owner's list

    virtual ~TGadget() = default;
    virtual void Update() = 0; // handle input and draw
    // Leaves the owner's list and forgets the owner. Safe during the owner's own walk;
    // the widget may be destroyed by the call when nothing else holds it.
    virtual void Remove();

    // A widget with a smaller order compares greater: sorting ascending puts the highest
    // order first and the cursor last.
    int Compare(const TGadget& other) const;
};
using TGadgetPtr = std::shared_ptr<TGadget>;

// Values of TButton::kind.
constexpr uint8_t BUTTON_PUSH = 0;   // raises its event when clicked
constexpr uint8_t BUTTON_TOGGLE = 1; // flips its state when clicked

class TButton : public TGadget {
public:
    float x = 0; // top-left corner, real pixels
    float y = 0;
    std::string text; // centred on the button, never scaled with the screen
    TImagePtr normalImage;
    TImagePtr activeImage; // hovered push button, or toggle switched on
    float normalAlpha = 1; // alpha of the caption in each look
    float activeAlpha = 1;
    uint8_t kind = BUTTON_PUSH;
    std::string eventName; // raised by a push button; the key of the group operations
    TRgb normalTextColour;
    TRgb activeTextColour;
    TRgb tint;         // both images are drawn in it
    int32_t width = 0; // the active image's size scaled per axis, truncated
    int32_t height = 0;
    bool state = false;  // a toggle's state
    bool hidden = false; // neither drawn nor clickable

    // The mouse test is strict on all four edges. One click raises at most one event.
    void Update() override;
    void SetState(uint8_t value) { state = value != 0; }
    void SetHidden(uint8_t value) { hidden = value != 0; }
};
using TButtonPtr = std::shared_ptr<TButton>;

// Values of TLabel::align.
constexpr uint8_t LABEL_LEFT = 0;    // text at textOffsetX from the image's left edge
constexpr uint8_t LABEL_CENTRED = 1; // text centred on the image

class TLabel : public TGadget {
public:
    std::string name; // the key of RemoveLabels and RemoveGadgets
    float x = 0;      // virtual units
    float y = 0;
    std::string text;
    TImagePtr image; // drawn unscaled
    uint8_t align = LABEL_LEFT;
    TRgb colour;
    int32_t textOffsetX = 0; // real pixels
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;

    // The text is centred vertically on the image.
    void Update() override;
};
using TLabelPtr = std::shared_ptr<TLabel>;

class TMouseCursor : public TGadget {
public:
    TImagePtr image;
    // Drawn additively with its tip at the mouse, scaled like the rest of the screen.
    void Update() override;
};

class TGUI {
public:
    TObjectList<TGadget> gadgets;    // update and drawing order
    bool enabled = true;             // while false, Update does nothing
    std::vector<std::string> events; // raised in this frame's Update
    int32_t mouseX = 0;              // real pixels, read by Update
    int32_t mouseY = 0;
    bool mouseHit = false;  // the left button was clicked since the previous Update
    bool mouseDown = false; // the left button is held
    bool hoverAny = false;  // set by a button under the mouse; nothing clears it

    TGUI() = default;
    TGUI(const TGUI&) = delete;
    TGUI& operator=(const TGUI&) = delete;
    ~TGUI();

    // Reads the mouse, updates and draws every widget in list order and collects the
    // frame's events; ends with alpha 1, white and alpha blending.
    void Update();
    // Highest order first (labels, buttons, then the cursor on top); equal orders keep
    // their places.
    void SortGadgets();
    // A new button in front of the list, so that it is updated and drawn before the older
    // ones. x, y are virtual; both pictures load with the default flags.
    TButtonPtr AddButton(float x, float y, const std::string& text, const std::string& normalImagePath,
                         float normalAlpha, const std::string& activeImagePath, float activeAlpha,
                         const std::string& eventName, uint8_t kind, TRgb normalTextColour,
                         TRgb activeTextColour, TRgb tint);
    // The buttons whose eventName and the labels whose name contain the pattern.
    void RemoveGadgets(const std::string& pattern);
    void RemoveButtons(const std::string& pattern);
    void HideButtons(const std::string& pattern, uint8_t hidden);
    void SetButtonState(const std::string& pattern, uint8_t state);
    // The state of the first matching button in list order; 0 when none matches.
    uint8_t GetButtonState(const std::string& pattern) const;
    // Appended at the end of the list.
    void AddCursor(const std::string& imagePath);
    // Appended at the end of the list; x, y are virtual.
    TLabelPtr AddLabel(const std::string& name, int32_t x, int32_t y, const std::string& text,
                       const std::string& imagePath, uint8_t align, int32_t textOffsetX, TRgb colour);
    void RemoveLabels(const std::string& pattern);
    // Forgets the events and removes every widget.
    void Clear();

private:
    template <class T, class F> void ForEachOf(F&& fn) const;
};
using TGUIPtr = std::shared_ptr<TGUI>;
