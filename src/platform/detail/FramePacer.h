// Software frame pacing for presenting with sync -1: holds a loop to hz frames a second on
// a millisecond clock. The clock and the sleep are handed in, so the SDL backend uses the
// real ones and tests a fake clock.
#pragma once

#include <cstdint>
#include <functional>

class TFramePacer {
public:
    using TClock = std::function<int64_t()>;          // milliseconds, never going back
    using TSleepUntil = std::function<void(int64_t)>; // returns at or after that time

    TFramePacer(TClock clock, TSleepUntil sleepUntil);

    // Waits for the end of the current frame. Each frame lasts floor(1000 / hz) ms, and
    // the remainder of the second is spread as one extra ms on some frames, so hz frames
    // take exactly 1000 ms. A frame that overran restarts the schedule from now: the
    // frames after it are not shortened to catch up. hz <= 0 does not pace at all.
    void Pace(int hz);
    // Forgets the schedule; the next Pace starts a new one (after a mode change).
    void Reset();

private:
    TClock clock;
    TSleepUntil sleepUntil;
    bool started = false;
    int pacedHz = 0;
    int64_t deadline = 0;
    int64_t remainder = 0;
};
