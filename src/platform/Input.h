// Keyboard, mouse and game controllers. Key codes are the Windows virtual-key codes the
// game uses. Hit counts are reset by the query that reads them.
#pragma once

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_PAGEUP = 33;
constexpr int KEY_PAGEDOWN = 34;
constexpr int KEY_END = 35;
constexpr int KEY_HOME = 36;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_INSERT = 45;
constexpr int KEY_DELETE = 46;
constexpr int KEY_0 = 48; // ... KEY_0 + 9
constexpr int KEY_A = 65; // ... KEY_A + 25
constexpr int KEY_P = 80;
constexpr int KEY_F1 = 112; // ... KEY_F1 + 11
constexpr int KEY_F12 = 123;
constexpr int KEY_LSHIFT = 160;
constexpr int KEY_RSHIFT = 161;
constexpr int KEY_LCONTROL = 162;
constexpr int KEY_RCONTROL = 163;
constexpr int KEY_LALT = 164;
constexpr int KEY_RALT = 165;
constexpr int KEY_CODE_COUNT = 256;

constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 3;

int KeyHit(int code);   // presses since the previous KeyHit of this key
bool KeyDown(int code);
int MouseX();           // window pixels
int MouseY();
int MouseHit(int button);
bool MouseDown(int button);
int GetChar();          // next typed Latin-1 character, 0 when none is queued
void FlushKeys();       // key states, hit counts, the character queue and a focus loss
// True when the window has lost the focus since the last call (or the last FlushKeys).
bool WindowFocusLost();
void FlushMouse();      // button states and hit counts
void ShowPointer();
void HidePointer();

// Game controllers come through the same queries. In play (while the pointer is hidden)
// a pad holds the keys given here: the stick and the d-pad the four movement keys, A or
// the right trigger the first fire key, B or the left trigger the second, Start the pause
// key, Back Escape; A also clicks, for a level that waits for a click. In the menus and
// the shop (the pointer shown) the stick and the d-pad move the pointer, A clicks and B
// and Back are Escape. A key a pad holds goes down once per press, like a key; flushing
// forgets the hits, while what the pad still holds stays held.
struct TPadKeys {
    int left = KEY_LEFT, right = KEY_RIGHT, up = KEY_UP, down = KEY_DOWN;
    int fire1 = KEY_SPACE, fire2 = KEY_LCONTROL;
    int pause = KEY_P;
};
void BindPadKeys(const TPadKeys& keys);
// The share of the stick's way that moves nothing (0 to 0.9), and the pointer's top
// speed in pixels per frame of a 768 pixels high picture (taller pictures in proportion).
constexpr float PAD_DEFAULT_DEAD_ZONE = 0.2f;
constexpr float PAD_DEFAULT_POINTER_SPEED = 12;
void SetPadSettings(float deadZone, float pointerSpeed);
