/*
 * Holds the one shared input state: the backend feeds it through the InputState functions, and the
 * Input.h queries read it. Every query first pumps the active backend, so events pending since the
 * last call are counted before the answer. Hit counts, typed characters, the focus flag and
 * screenshot requests are used up by whoever reads them. Keys the pad holds are stored beside the
 * keyboard's own, so flushing the keyboard leaves them in place.
 */
#include "platform/detail/InputState.h"

#include "platform/Input.h"
#include "platform/detail/BackendInterface.h"

#include <array>
#include <deque>

namespace {
// Mouse buttons are indexed 1 to 3, as ValidButton allows, so slot 0 of both mouse arrays stays
// unused.
struct TInput {
    std::array<bool, KEY_CODE_COUNT> keyDown{};
    std::array<int, KEY_CODE_COUNT> keyHits{};
    std::array<bool, 4> buttonDown{};
    std::array<int, 4> buttonHits{};
    int mouseX = 0;
    int mouseY = 0;
    std::deque<unsigned char> chars;
    std::array<bool, KEY_CODE_COUNT> padKeyDown{};
    bool padButtonDown = false;
    bool pointerVisible = true;
    bool quit = false;
    bool focusLost = false;
    int screenshotRequests = 0;
};
TInput input;

constexpr size_t CHARACTER_QUEUE_LIMIT = 256;

bool ValidKey(int code) { return code >= 0 && code < KEY_CODE_COUNT; }
bool ValidButton(int button) { return button >= 1 && button <= 3; }

// Input queries collect pending events first, as the game expects of KeyHit and friends.
void Pump() {
    if (TBackend* backend = ActiveBackend()) backend->PumpEvents();
}
} // namespace

namespace InputState {
void KeyEvent(int code, bool down) {
    if (!ValidKey(code)) return;
    // Every down event adds a hit, so two presses before one KeyHit return 2. F12 also counts a
    // screenshot request, apart from KeyHit.
    if (down) ++input.keyHits[code];
    if (down && code == KEY_F12) ++input.screenshotRequests;
    input.keyDown[code] = down;
}

void MouseMove(int x, int y) {
    input.mouseX = x;
    input.mouseY = y;
}

void MouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    if (down) ++input.buttonHits[button];
    input.buttonDown[button] = down;
}

void TypeChar(unsigned char latin1) {
    // Characters typed while 256 are pending are dropped, and the queued ones are kept.
    if (input.chars.size() < CHARACTER_QUEUE_LIMIT) input.chars.push_back(latin1);
}

void QueueControlCharacter(int code) {
    if (code == KEY_BACKSPACE || code == KEY_ENTER || code == KEY_ESCAPE) TypeChar(static_cast<unsigned char>(code));
}

void PadHolds(const std::array<bool, KEY_CODE_COUNT>& keys, bool leftButton) {
    for (int code = 0; code < KEY_CODE_COUNT; ++code) {
        // Only a key that has become held since the last snapshot counts, so a pad key held
        // through many refreshes gives one hit.
        if (keys[code] && !input.padKeyDown[code]) {
            ++input.keyHits[code];
            QueueControlCharacter(code);
        }
    }
    input.padKeyDown = keys;
    // The pad's click is kept apart from buttonDown, so FlushMouse drops its hits but MouseDown
    // still sees it held.
    if (leftButton && !input.padButtonDown) ++input.buttonHits[MOUSE_LEFT];
    input.padButtonDown = leftButton;
}

void MousePosition(int& x, int& y) {
    x = input.mouseX;
    y = input.mouseY;
}

bool PointerVisible() { return input.pointerVisible; }

void FocusChanged(bool focused) {
    // Regaining the focus does not clear the flag; only WindowFocusLost and FlushKeys do.
    if (!focused) input.focusLost = true;
}

bool TakeScreenshotRequest() {
    if (input.screenshotRequests == 0) return false;
    --input.screenshotRequests;
    return true;
}

void QuitRequested() { input.quit = true; }
bool WasQuitRequested() { return input.quit; }
void Reset() { input = TInput{}; }
} // namespace InputState

int KeyHit(int code) {
    Pump();
    if (!ValidKey(code)) return 0;
    const int hits = input.keyHits[code];
    input.keyHits[code] = 0;
    return hits;
}

bool KeyDown(int code) {
    Pump();
    return ValidKey(code) && (input.keyDown[code] || input.padKeyDown[code]);
}

int MouseX() {
    Pump();
    return input.mouseX;
}

int MouseY() {
    Pump();
    return input.mouseY;
}

int MouseHit(int button) {
    Pump();
    if (!ValidButton(button)) return 0;
    const int hits = input.buttonHits[button];
    input.buttonHits[button] = 0;
    return hits;
}

bool MouseDown(int button) {
    Pump();
    return ValidButton(button) && (input.buttonDown[button] || (button == MOUSE_LEFT && input.padButtonDown));
}

int GetChar() {
    Pump();
    if (input.chars.empty()) return 0;
    const int c = input.chars.front();
    input.chars.pop_front();
    return c;
}

// padKeyDown is left as it is, so KeyDown stays true for keys a pad still holds while their hits
// are gone.
void FlushKeys() {
    Pump();
    input.keyDown.fill(false);
    input.keyHits.fill(0);
    input.chars.clear();
    input.focusLost = false;
}

bool WindowFocusLost() {
    Pump();
    const bool lost = input.focusLost;
    input.focusLost = false;
    return lost;
}

void FlushMouse() {
    Pump();
    input.buttonDown.fill(false);
    input.buttonHits.fill(0);
}

void ShowPointer() {
    // The flag is kept even with no backend, because Pad reads it to tell play from the menus.
    input.pointerVisible = true;
    if (TBackend* backend = ActiveBackend()) backend->SetPointerVisible(true);
}

void HidePointer() {
    input.pointerVisible = false;
    if (TBackend* backend = ActiveBackend()) backend->SetPointerVisible(false);
}
