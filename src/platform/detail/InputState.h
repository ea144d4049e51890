// Key, mouse and character state shared by both backends. The backends feed events in;
// the queries of Input.h read it out.
#pragma once

#include "platform/Input.h"

#include <array>
#include <string>

namespace InputState {
void KeyEvent(int code, bool down);  // a down event counts one hit
void MouseMove(int x, int y);
void MouseButton(int button, bool down);
void TypeChar(unsigned char latin1); // queued; at most 256 pending, later ones dropped
// As with a real keyboard, Backspace, Enter and Escape going down also reach the
// character queue, where the text field reads them; other codes do nothing here.
void QueueControlCharacter(int code);
// What a game controller holds (platform/detail/Pad.h), beside the keyboard and the mouse:
// a key or the left button that goes down here counts a hit. Flushes leave this alone,
// since the pad still holds it.
void PadHolds(const std::array<bool, KEY_CODE_COUNT>& keys, bool leftButton);
void MousePosition(int& x, int& y); // without collecting events
bool PointerVisible();
// The window lost (false) or gained the focus; a loss is kept for WindowFocusLost.
void FocusChanged(bool focused);
// True once for every F12 pressed since the last call; screens do not flush it.
bool TakeScreenshotRequest();
void QuitRequested();
bool WasQuitRequested();
void Reset();
} // namespace InputState
