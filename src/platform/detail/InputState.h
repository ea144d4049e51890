// Key, mouse and character state shared by both backends. The backends feed events in;
// the queries of Input.h read it out.
#pragma once

#include <string>

namespace InputState {
void KeyEvent(int code, bool down);  // a down event counts one hit
void MouseMove(int x, int y);
void MouseButton(int button, bool down);
void TypeChar(unsigned char latin1); // queued; at most 256 pending, later ones dropped
void QuitRequested();
bool WasQuitRequested();
void Reset();
} // namespace InputState
