/*
 * Collects the time between presented frames and on request sums it up in one line: percentiles,
 * the longest frame, totals since the start and peak memory. Each report empties the collected
 * times, so it covers only the frames since the previous report, while the count since the start
 * keeps growing.
 */
#include "platform/detail/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

double MsBetween(TFrameTimes::TClock::time_point from, TFrameTimes::TClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The process's peak resident memory (VmHWM) in kB; 0 where the system does not say.
long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Nearest rank: the smallest time that the given share of the frames did not exceed.
double Percentile(const std::vector<double>& sorted, double share) {
    // Callers pass a non-empty vector. With seven frames the median has rank ceil(3.5) = 4, which
    // is sorted[3]; the clamp turns a rank of 0 into the first frame.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

TFrameTimes::TFrameTimes(TClock::time_point start) : start(start), lastPresentEnd(start), lastReport(start) {}

void TFrameTimes::FramePresented() {
    const TClock::time_point now = TClock::now();
    // The first frame is measured from the start given to the constructor.
    frameMs.push_back(MsBetween(lastPresentEnd, now));
    lastPresentEnd = now;
    ++framesSinceStart;
}

std::string TFrameTimes::Report() {
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    frameMs.clear();
    lastReport = TClock::now();
    if (sorted.empty()) return "FRAMETIMES: no frames";
    char line[400];
    std::snprintf(line, sizeof(line),
                  "FRAMETIMES: %zu frames, median %.2f ms, 95th percentile %.2f ms, 99th percentile %.2f ms, "
                  "longest %.2f ms; %ld frames in %.1f ms since the start; peak memory %.1f MB",
                  sorted.size(), Percentile(sorted, 0.5), Percentile(sorted, 0.95), Percentile(sorted, 0.99),
                  sorted.back(), framesSinceStart, MsBetween(start, lastPresentEnd),
                  static_cast<double>(PeakMemoryKb()) / 1024.0);
    return line;
}

double TFrameTimes::MsSinceReport() const {
    return MsBetween(lastReport, TClock::now());
}
