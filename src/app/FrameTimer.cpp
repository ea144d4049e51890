#include "app/FrameTimer.h"

#include "platform/Clock.h"

TFrameTimer::TFrameTimer() : lastTime(Millisecs()) {}

// The window closing a 200 ms span is not counted in the next span, and the first update
// always closes one (windowEnd starts at 0), so fps climbs 0, 47, 71, ... at 100 Hz.
void TFrameTimer::Update() {
    const int32_t now = Millisecs();
    frameSeconds = static_cast<float>(static_cast<double>(now - lastTime) / 1000.0);
    lastTime = now;
    if (now < windowEnd) {
        ++framesInWindow;
    } else {
        fps = (framesInWindow * 5 + fps) / 2;
        framesInWindow = 0;
        windowEnd = now + 200;
    }
}
