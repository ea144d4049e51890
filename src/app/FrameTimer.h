// The manager's frame timer: a smoothed frames-per-second figure over 200 ms windows and
// the length of the last frame. The game itself runs on the game clock instead.
#pragma once

#include <cstdint>

class TFrameTimer {
public:
    int32_t fps = 0;
    int32_t framesInWindow = 0;
    int32_t windowEnd = 0;
    float frameSeconds = 0;
    int32_t lastTime;

    TFrameTimer();
    void Update();
    int32_t GetFPS() const { return fps; }
    float Scale(float value) const { return value * frameSeconds; }
};
