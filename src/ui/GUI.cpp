/*
 * Implements the menu widgets and their container. TGUI::Update reads the mouse position and the
 * left-button click once a frame, then calls each widget's Update in list order. Buttons test the
 * mouse there, raise events or flip toggles, and draw themselves. Each widget keeps a plain
 * pointer back to its TGUI and a link into its list: Remove and Clear cut both, and SortGadgets
 * rebuilds the links.
 */
#include "ui/GUI.h"

#include "app/VirtualScreen.h"
#include "platform/Input.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

// A plain substring test: "GFX" matches "_Options._GFX.1280", but "gfx" does not.
bool Matches(const std::string& name, const std::string& pattern) {
    return name.find(pattern) != std::string::npos;
}

void SetColour(const TRgb& colour) {
    SetColor(colour.r, colour.g, colour.b);
}

} // namespace

// --- TGadget ---------------------------------------------------------------------------

void TGadget::Remove() {
    // The owner pointer is cleared first, so a widget that is still held elsewhere draws nothing
    // on a later Update.
    gui = nullptr;
    // The list may hold the last reference to this widget: work on a copy of the link and
    // touch nothing of this object afterwards.
    TObjectLink<TGadget> place = link;
    place.Remove();
}

int TGadget::Compare(const TGadget& other) const {
    // For example, a label (order 3) against a button (order 2) gives -1, so the label sorts
    // before the button.
    if (order < other.order) return 1;
    return order > other.order ? -1 : 0;
}

// --- TButton ---------------------------------------------------------------------------

void TButton::Update() {
    // The drawing state is set before the hidden test, so a hidden button still leaves alpha
    // blending, alpha 1 and its tint behind it.
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    SetColour(tint);
    if (hidden || !gui) return;
    SetScale(ScaleX, ScaleY);

    const float mx = static_cast<float>(gui->mouseX);
    const float my = static_cast<float>(gui->mouseY);
    const bool over =
        x < mx && mx < x + static_cast<float>(width) && y < my && my < y + static_cast<float>(height);
    if (over) {
        gui->hoverAny = true;
        // The click is read once per frame by TGUI::Update, so each button under the mouse in that
        // frame sees the same click.
        if (gui->mouseHit) {
            if (kind == BUTTON_PUSH)
                gui->events.push_back(eventName);
            else if (kind == BUTTON_TOGGLE)
                state = !state;
        }
    }

    // A toggle shows its state only, hovered or not.
    const bool active = (kind == BUTTON_PUSH && over) || (kind == BUTTON_TOGGLE && state);
    if (active) {
        DrawImage(activeImage, x, y);
        SetAlpha(activeAlpha);
        SetColour(activeTextColour);
    } else {
        DrawImage(normalImage, x, y);
        SetAlpha(normalAlpha);
        SetColour(normalTextColour);
    }
    SetScale(1, 1);
    // The caption is centred in integer pixels at scale 1: a 200-pixel button with 80-pixel text
    // gives dx = 60.
    const int dx = (width - TextWidth(text)) / 2;
    const int dy = (height - TextHeight(text)) / 2;
    DrawText(text, x + static_cast<float>(dx), y + static_cast<float>(dy));
}

// --- TLabel ----------------------------------------------------------------------------

void TLabel::Update() {
    SetColor(255, 255, 255);
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    SetScale(1, 1);
    // A label keeps virtual units and is scaled when it is drawn, while a button is scaled once
    // when it is created.
    const float left = x * ScaleX;
    const float top = y * ScaleY;
    DrawImage(image, left, top);
    SetColour(colour);
    // With a 40-pixel image and 12-pixel text, the text starts 20 - 6 = 14 pixels below the
    // image's top.
    const float textTop = top + static_cast<float>(imageHeight / 2 - TextHeight(text) / 2);
    if (align == LABEL_CENTRED)
        DrawText(text, left + static_cast<float>(imageWidth / 2 - TextWidth(text) / 2), textTop);
    else
        DrawText(text, left + static_cast<float>(textOffsetX), textTop);
}

// --- TMouseCursor ----------------------------------------------------------------------

// The cursor belongs where the mouse is: the mouse position is in real pixels, so it is
// used as it is and only the picture is scaled.
void TMouseCursor::Update() {
    if (!gui) return;
    SetAlpha(1);
    SetColor(255, 255, 255);
    SetBlend(BLEND_LIGHT);
    SetScale(ScaleX, ScaleY);
    DrawImage(image, static_cast<float>(gui->mouseX), static_cast<float>(gui->mouseY));
    SetScale(1, 1);
}

// --- TGUI ------------------------------------------------------------------------------

TGUI::~TGUI() {
    // Removing every widget clears each one's owner pointer, so widgets held elsewhere do not
    // point at this container once it is gone.
    Clear();
}

// The callback may remove the current widget from the list during the walk; TGadget::Remove is
// written for that case.
template <class T, class F> void TGUI::ForEachOf(F&& fn) const {
    for (const TGadgetPtr& gadget : gadgets)
        if (auto widget = std::dynamic_pointer_cast<T>(gadget)) fn(widget);
}

void TGUI::Update() {
    // While disabled, events is not cleared, so readers still see the events raised by the last
    // enabled Update.
    if (!enabled) return;
    events.clear();
    mouseX = MouseX();
    mouseY = MouseY();
    mouseHit = MouseHit(MOUSE_LEFT) != 0;
    mouseDown = MouseDown(MOUSE_LEFT);
    // Rotation is reset here once, because no widget sets it.
    SetRotation(0);
    for (const TGadgetPtr& gadget : gadgets) gadget->Update();
    SetAlpha(1);
    SetColor(255, 255, 255);
    SetBlend(BLEND_ALPHA);
}

// The old links become invalid when the list is cleared, so every widget gets a fresh link from
// its new place.
void TGUI::SortGadgets() {
    std::vector<TGadgetPtr> sorted;
    for (const TGadgetPtr& gadget : gadgets) sorted.push_back(gadget);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TGadgetPtr& a, const TGadgetPtr& b) { return a->Compare(*b) < 0; });
    gadgets.Clear();
    for (const TGadgetPtr& gadget : sorted) gadget->link = gadgets.AddLast(gadget);
}

TButtonPtr TGUI::AddButton(float x, float y, const std::string& text, const std::string& normalImagePath,
                           float normalAlpha, const std::string& activeImagePath, float activeAlpha,
                           const std::string& eventName, uint8_t kind, TRgb normalTextColour,
                           TRgb activeTextColour, TRgb tint) {
    auto button = std::make_shared<TButton>();
    // The position is turned from virtual units into real pixels here, once, and Update uses it as
    // it stands.
    button->x = x * ScaleX;
    button->y = y * ScaleY;
    button->text = text;
    button->normalImage = LoadImage(normalImagePath);
    button->activeImage = LoadImage(activeImagePath);
    button->normalAlpha = normalAlpha;
    button->activeAlpha = activeAlpha;
    button->kind = kind;
    button->eventName = eventName;
    button->normalTextColour = normalTextColour;
    button->activeTextColour = activeTextColour;
    button->tint = tint;
    button->order = GADGET_ORDER_BUTTON;
    // The hit area comes from the active image: a 200-pixel-wide image at ScaleX 1.5 gives a width
    // of 300.
    button->width = FloatToInt(static_cast<float>(ImageWidth(button->activeImage)) * ScaleX);
    button->height = FloatToInt(static_cast<float>(ImageHeight(button->activeImage)) * ScaleY);
    button->gui = this;
    // Added at the front, unlike labels and the cursor; SortGadgets can restore the order-based
    // layering afterwards.
    button->link = gadgets.AddFirst(button);
    return button;
}

void TGUI::RemoveGadgets(const std::string& pattern) {
    // The buttons are removed before the labels, and the same pattern is tested against eventName
    // for buttons and name for labels.
    RemoveButtons(pattern);
    RemoveLabels(pattern);
}

void TGUI::RemoveButtons(const std::string& pattern) {
    ForEachOf<TButton>([&](const TButtonPtr& button) {
        if (Matches(button->eventName, pattern)) button->Remove();
    });
}

void TGUI::HideButtons(const std::string& pattern, uint8_t hidden) {
    ForEachOf<TButton>([&](const TButtonPtr& button) {
        if (Matches(button->eventName, pattern)) button->SetHidden(hidden);
    });
}

void TGUI::SetButtonState(const std::string& pattern, uint8_t state) {
    ForEachOf<TButton>([&](const TButtonPtr& button) {
        if (Matches(button->eventName, pattern)) button->SetState(state);
    });
}

uint8_t TGUI::GetButtonState(const std::string& pattern) const {
    for (const TGadgetPtr& gadget : gadgets) {
        const auto button = std::dynamic_pointer_cast<TButton>(gadget);
        // The walk stops at the first matching button, so if several buttons match, the later ones
        // are never read.
        if (button && Matches(button->eventName, pattern)) return button->state ? 1 : 0;
    }
    return 0;
}

void TGUI::AddCursor(const std::string& imagePath) {
    auto cursor = std::make_shared<TMouseCursor>();
    cursor->image = LoadImage(imagePath);
    // The lowest order, so SortGadgets moves the cursor to the end and it is drawn over
    // everything.
    cursor->order = GADGET_ORDER_CURSOR;
    cursor->gui = this;
    cursor->link = gadgets.AddLast(cursor);
}

TLabelPtr TGUI::AddLabel(const std::string& name, int32_t x, int32_t y, const std::string& text,
                         const std::string& imagePath, uint8_t align, int32_t textOffsetX, TRgb colour) {
    auto label = std::make_shared<TLabel>();
    label->name = name;
    label->x = static_cast<float>(x);
    label->y = static_cast<float>(y);
    label->text = text;
    label->image = LoadImage(imagePath);
    label->align = align;
    label->colour = colour;
    label->textOffsetX = textOffsetX;
    label->imageWidth = ImageWidth(label->image);
    label->imageHeight = ImageHeight(label->image);
    label->order = GADGET_ORDER_LABEL;
    label->gui = this;
    label->link = gadgets.AddLast(label);
    return label;
}

void TGUI::RemoveLabels(const std::string& pattern) {
    ForEachOf<TLabel>([&](const TLabelPtr& label) {
        if (Matches(label->name, pattern)) label->Remove();
    });
}

void TGUI::Clear() {
    // The events are dropped as well, so no name from a removed button stays readable after the
    // call.
    events.clear();
    for (const TGadgetPtr& gadget : gadgets) gadget->Remove();
}
