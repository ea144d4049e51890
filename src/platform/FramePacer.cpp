/*
 * Sleeps so that frames come hz times a second on an injected clock and sleep; a new rate or Reset
 * restarts the schedule, and hz of zero or less stops pacing.
 */
#include "platform/detail/FramePacer.h"

#include <utility>

TFramePacer::TFramePacer(TClock clock, TSleepUntil sleepUntil)
    : clock(std::move(clock)), sleepUntil(std::move(sleepUntil)) {}

void TFramePacer::Reset() {
    started = false;
}

void TFramePacer::Pace(int hz) {
    if (hz <= 0) {
        started = false;
        return;
    }
    const int64_t now = clock();
    // The first paced frame only marks where the schedule begins.
    if (!started || hz != pacedHz) {
        started = true;
        pacedHz = hz;
        deadline = now;
        remainder = 0;
        return;
    }
    const int64_t frameMs = 1000 / hz;
    deadline += frameMs;
    // Carries the milliseconds lost to integer division: at 60 hz the frames after the first are
    // 16, 17 and 17 ms long, then the pattern repeats.
    remainder += 1000 - hz * frameMs;
    if (remainder >= hz) {
        remainder -= hz;
        deadline += 1;
    }
    if (deadline > now)
        sleepUntil(deadline);
    else
        deadline = now;
}
