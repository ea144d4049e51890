#include "platform/detail/RetraceJudge.h"

#include <algorithm>

namespace {
// A present this many frame times after the previous one was a long frame, not a retrace.
constexpr double LONG_FRAME_FACTOR = 2.5;
// How far the median may lie from the frame time for the retrace to be the mode's.
constexpr double MATCH_MS = 1.0;
// How much faster than the mode a trusted retrace may seem before it is dropped.
constexpr double TOO_FAST_MS = 1.5;
} // namespace

void TRetraceJudge::Start(int modeHz, bool retraceRequested) {
    hz = modeHz;
    stage = retraceRequested && hz > 0 ? TStage::Warmup : TStage::Off;
    warmupLeft = WARMUP_PRESENTS;
    havePrevious = false;
    intervals.clear();
}

bool TRetraceJudge::Presented(int64_t nowMs) {
    if (stage == TStage::Off || stage == TStage::Rejected) return false;
    const bool first = !havePrevious;
    const double interval = double(nowMs - previous);
    havePrevious = true;
    previous = nowMs;
    if (first) return false;
    if (stage == TStage::Warmup) {
        if (--warmupLeft <= 0) stage = TStage::Probing;
        return false;
    }
    const double frameMs = 1000.0 / hz;
    if (interval > frameMs * LONG_FRAME_FACTOR) return false;
    intervals.push_back(interval);
    if (int(intervals.size()) > JUDGED_INTERVALS) intervals.erase(intervals.begin());
    if (int(intervals.size()) < JUDGED_INTERVALS) return false;

    const double median = MedianInterval();
    if (stage == TStage::Probing) {
        if (median >= frameMs - MATCH_MS && median <= frameMs + MATCH_MS) {
            stage = TStage::Trusted;
            return false;
        }
    } else if (median >= frameMs - TOO_FAST_MS) {
        return false;
    }
    stage = TStage::Rejected;
    return true;
}

double TRetraceJudge::MedianInterval() const {
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
