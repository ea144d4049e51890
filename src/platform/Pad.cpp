#include "platform/detail/Pad.h"

#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/detail/InputState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// What a pad's input means to the game.
enum class TRole { Left, Right, Up, Down, Fire1, Fire2, Pause, Escape, Click };
// Play: while a level hides the pointer. Menus: while the pointer is shown (the menus,
// the shop, the statistics). Always: both.
enum class TWhen { Play, Menus, Always };

// The one table of the pad. A in play clicks as well as it fires: a level that waits for
// a click ("Klicken Sie, ...") is passed with the pad, and the level flushes the mouse
// every frame, so nothing else sees that click. In the menus the d-pad and the stick move
// the pointer (see Frame) instead of holding keys.
struct TButtonRow {
    TPadButton button;
    TWhen when;
    TRole role;
};
constexpr TButtonRow BUTTON_ROWS[] = {
    {TPadButton::A, TWhen::Play, TRole::Fire1},     {TPadButton::A, TWhen::Always, TRole::Click},
    {TPadButton::B, TWhen::Play, TRole::Fire2},     {TPadButton::B, TWhen::Menus, TRole::Escape},
    {TPadButton::Start, TWhen::Play, TRole::Pause}, {TPadButton::Back, TWhen::Always, TRole::Escape},
    {TPadButton::Up, TWhen::Play, TRole::Up},       {TPadButton::Down, TWhen::Play, TRole::Down},
    {TPadButton::Left, TWhen::Play, TRole::Left},   {TPadButton::Right, TWhen::Play, TRole::Right},
};
// An axis pushed past half its way in the given direction counts as a held button.
struct TAxisRow {
    TPadAxis axis;
    float direction;
    TRole role;
};
constexpr TAxisRow AXIS_ROWS[] = {
    {TPadAxis::LX, -1, TRole::Left}, {TPadAxis::LX, 1, TRole::Right}, {TPadAxis::LY, -1, TRole::Up},
    {TPadAxis::LY, 1, TRole::Down},  {TPadAxis::RT, 1, TRole::Fire1}, {TPadAxis::LT, 1, TRole::Fire2},
};
constexpr float AXIS_HELD = 0.5f;

constexpr const char* BUTTON_NAMES[PAD_BUTTON_COUNT] = {"A",  "B",  "X",  "Y",  "START", "BACK",
                                                        "LB", "RB", "UP", "DOWN", "LEFT", "RIGHT"};
constexpr const char* AXIS_NAMES[PAD_AXIS_COUNT] = {"LX", "LY", "RX", "RY", "LT", "RT"};

// The pointer starts at a fifth of its speed and reaches the full speed after this many
// frames of holding the stick (half a second at 60 frames per second).
constexpr float POINTER_START_SHARE = 0.2f;
constexpr int POINTER_RAMP_FRAMES = 30;
constexpr float PICTURE_HEIGHT = 768;

struct TPad {
    std::array<bool, PAD_BUTTON_COUNT> buttons{};
    std::array<float, PAD_AXIS_COUNT> axes{};
    TPadKeys keys;
    float deadZone = PAD_DEFAULT_DEAD_ZONE;
    float pointerSpeed = PAD_DEFAULT_POINTER_SPEED;
    int heldFrames = 0;
    // The pointer's position with its fraction; taken from the mouse again when the mouse
    // has gone elsewhere since the pad last put it.
    float pointerX = 0, pointerY = 0;
    int placedX = 0, placedY = 0;
    bool placed = false;
};
TPad pad;

int IndexByName(const std::string& name, const char* const* names, int count) {
    const std::string upper = Upper(name);
    for (int i = 0; i < count; ++i)
        if (upper == names[i]) return i;
    return -1;
}

bool Applies(TWhen when, bool play) {
    return when == TWhen::Always || (when == TWhen::Play) == play;
}

int KeyOf(TRole role) {
    switch (role) {
    case TRole::Left: return pad.keys.left;
    case TRole::Right: return pad.keys.right;
    case TRole::Up: return pad.keys.up;
    case TRole::Down: return pad.keys.down;
    case TRole::Fire1: return pad.keys.fire1;
    case TRole::Fire2: return pad.keys.fire2;
    case TRole::Pause: return pad.keys.pause;
    case TRole::Escape: return KEY_ESCAPE;
    case TRole::Click: break;
    }
    return -1;
}

// Hands what the pad holds now to the input state, which counts the presses.
void Refresh() {
    const bool play = !InputState::PointerVisible();
    std::array<bool, KEY_CODE_COUNT> keys{};
    bool click = false;
    const auto hold = [&](TRole role) {
        if (role == TRole::Click) {
            click = true;
            return;
        }
        const int code = KeyOf(role);
        if (code >= 0 && code < KEY_CODE_COUNT) keys[static_cast<size_t>(code)] = true;
    };
    for (const TButtonRow& row : BUTTON_ROWS)
        if (pad.buttons[static_cast<size_t>(row.button)] && Applies(row.when, play)) hold(row.role);
    if (play)
        for (const TAxisRow& row : AXIS_ROWS)
            if (pad.axes[static_cast<size_t>(row.axis)] * row.direction > AXIS_HELD) hold(row.role);
    InputState::PadHolds(keys, click);
}

// Where the stick and the d-pad point, at most 1 long. The stick's dead zone moves
// nothing, and beyond it the deflection grows with its square, for fine steps near the
// middle.
void PointerDirection(float& dx, float& dy) {
    dx = pad.axes[static_cast<size_t>(TPadAxis::LX)];
    dy = pad.axes[static_cast<size_t>(TPadAxis::LY)];
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= pad.deadZone) {
        dx = dy = 0;
    } else {
        const float share = std::min(1.0f, (length - pad.deadZone) / (1 - pad.deadZone));
        dx *= share * share / length;
        dy *= share * share / length;
    }
    const auto button = [](TPadButton b) { return pad.buttons[static_cast<size_t>(b)] ? 1.0f : 0.0f; };
    dx += button(TPadButton::Right) - button(TPadButton::Left);
    dy += button(TPadButton::Down) - button(TPadButton::Up);
    const float total = std::sqrt(dx * dx + dy * dy);
    if (total > 1) {
        dx /= total;
        dy /= total;
    }
}

} // namespace

namespace Pad {

int ButtonByName(const std::string& name) { return IndexByName(name, BUTTON_NAMES, PAD_BUTTON_COUNT); }
int AxisByName(const std::string& name) { return IndexByName(name, AXIS_NAMES, PAD_AXIS_COUNT); }

float AxisMinimum(TPadAxis axis) {
    return axis == TPadAxis::LT || axis == TPadAxis::RT ? 0.0f : -1.0f;
}

void Button(TPadButton button, bool down) {
    const auto index = static_cast<size_t>(button);
    if (index >= pad.buttons.size()) return;
    pad.buttons[index] = down;
    Refresh();
}

void Axis(TPadAxis axis, float value) {
    const auto index = static_cast<size_t>(axis);
    if (index >= pad.axes.size()) return;
    pad.axes[index] = std::isnan(value) ? 0.0f : std::clamp(value, AxisMinimum(axis), 1.0f);
    Refresh();
}

void Release() {
    pad.buttons.fill(false);
    pad.axes.fill(0);
    Refresh();
}

bool Frame(int width, int height) {
    Refresh(); // a level may have begun or ended since the last pad event
    float dx = 0, dy = 0;
    if (InputState::PointerVisible()) PointerDirection(dx, dy);
    if ((dx == 0 && dy == 0) || width <= 0 || height <= 0) {
        pad.heldFrames = 0;
        return false;
    }
    pad.heldFrames = std::min(pad.heldFrames + 1, POINTER_RAMP_FRAMES);
    const float ramp = POINTER_START_SHARE +
                       (1 - POINTER_START_SHARE) * static_cast<float>(pad.heldFrames) / POINTER_RAMP_FRAMES;
    const float step = pad.pointerSpeed * static_cast<float>(height) / PICTURE_HEIGHT * ramp;

    int mouseX = 0, mouseY = 0;
    InputState::MousePosition(mouseX, mouseY);
    // A pixel's difference is the window's rounding of the pad's own position.
    if (!pad.placed || std::abs(mouseX - pad.placedX) > 1 || std::abs(mouseY - pad.placedY) > 1) {
        pad.pointerX = static_cast<float>(mouseX);
        pad.pointerY = static_cast<float>(mouseY);
    }
    pad.pointerX = std::clamp(pad.pointerX + dx * step, 0.0f, static_cast<float>(width - 1));
    pad.pointerY = std::clamp(pad.pointerY + dy * step, 0.0f, static_cast<float>(height - 1));
    pad.placedX = static_cast<int>(std::lround(pad.pointerX));
    pad.placedY = static_cast<int>(std::lround(pad.pointerY));
    pad.placed = true;
    InputState::MouseMove(pad.placedX, pad.placedY);
    return true;
}

void Reset() {
    pad = TPad{};
    Refresh();
}

} // namespace Pad

void BindPadKeys(const TPadKeys& keys) {
    pad.keys = keys;
    Refresh();
}

void SetPadSettings(float deadZone, float pointerSpeed) {
    pad.deadZone = std::isnan(deadZone) ? PAD_DEFAULT_DEAD_ZONE : std::clamp(deadZone, 0.0f, 0.9f);
    pad.pointerSpeed = std::isnan(pointerSpeed) ? PAD_DEFAULT_POINTER_SPEED : std::clamp(pointerSpeed, 1.0f, 100.0f);
}
