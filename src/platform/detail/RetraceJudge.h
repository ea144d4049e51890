// Whether the display's retrace paces a full-screen mode at the mode's rate, judged on the
// presents of the running game and watched for as long as the mode is open.
//
// Presents are first left to the retrace. The first presents after a mode opens belong to
// loading and to the first screen's set-up, so they are not judged; after them the judge
// takes the median of a run of intervals. Within a millisecond of the mode's frame time,
// the retrace does the pacing from then on; otherwise (a driver that ignores the request,
// a display at another rate) the frames are paced in software for the rest of the mode.
// A trusted retrace stays watched: when presents come faster than the mode's rate, the
// judge changes its mind. Single long frames (a level loading) say nothing about the
// retrace and are left out.
//
// The clock comes from outside, so the judge runs on a fake clock in tests.
#pragma once

#include <cstdint>
#include <vector>

class TRetraceJudge {
public:
    // Presents not judged after a mode opens, and intervals in a judged run.
    static constexpr int WARMUP_PRESENTS = 30;
    static constexpr int JUDGED_INTERVALS = 30;

    // retraceRequested: the renderer was asked to wait for the retrace (full screen with a
    // known rate). Without it the judge stays out of the way.
    void Start(int hz, bool retraceRequested);
    // After every present, with the clock in milliseconds. Returns true once, when the
    // judge gives up on the retrace: the caller then stops asking the renderer for it.
    bool Presented(int64_t nowMs);
    // True while presents are left to the retrace: no pacing in software.
    bool RetraceDoesIt() const { return stage == TStage::Warmup || stage == TStage::Probing || stage == TStage::Trusted; }
    bool Trusted() const { return stage == TStage::Trusted; }

private:
    enum class TStage { Off, Warmup, Probing, Trusted, Rejected };

    double MedianInterval() const;

    TStage stage = TStage::Off;
    int hz = 0;
    int warmupLeft = 0;
    bool havePrevious = false;
    int64_t previous = 0;
    std::vector<double> intervals; // the latest, up to JUDGED_INTERVALS, oldest first
};
