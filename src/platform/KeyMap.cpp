/*
 * Translates SDL input into the game's numbering. Keys become the Windows-style codes of Input.h,
 * and controller buttons and axes become TPadButton and TPadAxis values through two lookup tables.
 * Raw axis readings become floats.
 */
#include "platform/detail/KeyMap.h"

#include "platform/Input.h"
#include "platform/detail/Pad.h"

#include <algorithm>

int VirtualKeyFromSdl(SDL_Keycode key) {
    // Contiguous SDL ranges map by offset. SDLK_c gives KEY_A + 2 = 67, and SDLK_F5 gives KEY_F1 +
    // 4 = 116.
    if (key >= SDLK_a && key <= SDLK_z) return KEY_A + static_cast<int>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return KEY_0 + static_cast<int>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KEY_F1 + static_cast<int>(key - SDLK_F1);
    // Keypad 1 to 9 take the run starting at 97, so SDLK_KP_5 gives 101. Keypad 0 is not in this
    // range and has its own case in the switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + static_cast<int>(key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KEY_ENTER;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_SPACE: return KEY_SPACE;
    case SDLK_PAGEUP: return KEY_PAGEUP;
    case SDLK_PAGEDOWN: return KEY_PAGEDOWN;
    case SDLK_END: return KEY_END;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_UP: return KEY_UP;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_INSERT: return KEY_INSERT;
    case SDLK_DELETE: return KEY_DELETE;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_LSHIFT: return KEY_LSHIFT;
    case SDLK_RSHIFT: return KEY_RSHIFT;
    case SDLK_LCTRL: return KEY_LCONTROL;
    case SDLK_RCTRL: return KEY_RCONTROL;
    case SDLK_LALT: return KEY_LALT;
    case SDLK_RALT: return KEY_RALT;
    case SDLK_PAUSE: return 19;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    // Any key not listed gives 0.
    default: return 0;
    }
}

namespace {
struct TSdlPadButton {
    SDL_GameControllerButton sdl;
    TPadButton pad;
};
// Pairs each SDL button the game uses with its pad button. SDL buttons left out of the table, such
// as the stick clicks, map to nothing.
constexpr TSdlPadButton PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, TPadButton::A},
    {SDL_CONTROLLER_BUTTON_B, TPadButton::B},
    {SDL_CONTROLLER_BUTTON_X, TPadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, TPadButton::Y},
    {SDL_CONTROLLER_BUTTON_START, TPadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, TPadButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, TPadButton::LB},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, TPadButton::RB},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, TPadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, TPadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, TPadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, TPadButton::Right},
};
struct TSdlPadAxis {
    SDL_GameControllerAxis sdl;
    TPadAxis pad;
};
constexpr TSdlPadAxis PAD_AXES[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, TPadAxis::LX},        {SDL_CONTROLLER_AXIS_LEFTY, TPadAxis::LY},
    {SDL_CONTROLLER_AXIS_RIGHTX, TPadAxis::RX},       {SDL_CONTROLLER_AXIS_RIGHTY, TPadAxis::RY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, TPadAxis::LT},  {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TPadAxis::RT},
};
} // namespace

namespace {
template <typename TTable>
int PadIndexOf(const TTable& table, int sdl) {
    for (const auto& entry : table)
        if (entry.sdl == sdl) return static_cast<int>(entry.pad);
    return -1;
}
} // namespace

int PadButtonFromSdl(int button) { return PadIndexOf(PAD_BUTTONS, button); }
int PadAxisFromSdl(int axis) { return PadIndexOf(PAD_AXES, axis); }

float PadAxisValueFromSdl(int value) {
    // Divides by SDL_JOYSTICK_AXIS_MAX. A full push of 32767 gives 1, and the lowest reading,
    // -32768, would give just under -1 and is clamped to -1.
    return std::clamp(static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f);
}
