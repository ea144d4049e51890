// Key, mouse and character state shared by both backends. The backends feed events in;
// the queries of Input.h read it out.
#pragma once

#include <string>

namespace InputState {
void KeyEvent(int code, bool down);  // a down event counts one hit
void MouseMove(int x, int y);
void MouseButton(int button, bool down);
void TypeChar(unsigned char latin1); // queued; at most 256 pending, later ones dropped
// The window lost (false) or gained the focus; a loss is kept for WindowFocusLost.
void FocusChanged(bool focused);
// True once for every F12 pressed since the last call; screens do not flush it.
bool TakeScreenshotRequest();
void QuitRequested();
bool WasQuitRequested();
void Reset();
} // namespace InputState
