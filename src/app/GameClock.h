// The game clock: real frame time, game time scaled by GameSpeed and stopped while
// paused. Animating states call UpdateGameClock once at the start of their Process.
#pragma once

#include <cstdint>

extern int32_t LastFrameTime;
extern float FrameMs;     // real milliseconds of the last frame
extern float GameFrameMs; // FrameMs * GameSpeed, 0 while paused
extern float GameDelta;   // seconds of game time in this frame
extern int64_t GameTime;  // accumulated game milliseconds
extern float CurrentFps;
extern float GameSpeed;
extern bool GamePaused;

void UpdateGameClock();
// Done when a level is entered, so that its first frame does not count the loading time.
void ResetGameClock();
