// Real time per presented frame, for people who measure the game: the headless runner's
// frametimes command and the window's --frametimes report print the same line. Only the
// report reads the real clock; the game never sees it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

class TFrameTimes {
public:
    using TClock = std::chrono::steady_clock;

    // `start` is the start of the run: the first frame is timed from it.
    explicit TFrameTimes(TClock::time_point start = TClock::now());

    // A frame's real time runs from the end of the previous present to the end of its own.
    void FramePresented();
    // "FRAMETIMES: " and the frames since the last report (median, 95th and 99th percentile,
    // longest), then the whole run so far and the peak memory; starts a new stretch.
    std::string Report();
    // Real milliseconds since the last report (or the start).
    double MsSinceReport() const;

private:
    TClock::time_point start;
    TClock::time_point lastPresentEnd;
    TClock::time_point lastReport;
    std::vector<double> frameMs; // since the last report
    long framesSinceStart = 0;
};
