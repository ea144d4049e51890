/*
 * While recording is on, each RecordDraw call counts one draw and returns true; switching
 * recording on from off restarts the count at zero.
 */
#include "platform/detail/DrawRecorder.h"
#include "platform/Graphics.h"

namespace {
bool recording = false;
int64_t recordedDraws = 0;
} // namespace

void SetDrawRecording(bool on) {
    if (on && !recording) recordedDraws = 0;
    recording = on;
}

bool DrawRecording() {
    return recording;
}
int64_t RecordedDraws() {
    return recordedDraws;
}

bool RecordDraw() {
    if (!recording) return false;
    ++recordedDraws;
    return true;
}
