/*
 * Times a shell command by the growth of the finished children's resource use across one popen and
 * pclose, and feeds those seconds to the benchmark library as each iteration's manual time.
 */
#include "ChildCpu.h"

#include <cstdio>
#include <sys/resource.h>

namespace {
// CPU seconds (user and system) of the children that have ended so far.
double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // Seconds and microseconds are summed apart: 1 s 600000 µs plus 0 s 500000 µs gives 1 + 1.1 =
    // 2.1.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
} // namespace

double ChildCpuOf(const std::string& command, const std::string& input) {
    // The children's total only grows over the program's life, so the command's share is the
    // difference.
    const double before = ChildCpuSeconds();
    FILE* pipe = popen(command.c_str(), "w");
    if (!pipe) return -1;
    if (!input.empty()) std::fwrite(input.data(), 1, input.size(), pipe);
    // pclose waits for the child; only then is its usage counted. Non-zero exit status is failure.
    if (pclose(pipe) != 0) return -1;
    return ChildCpuSeconds() - before;
}

void RunChildCpuBench(benchmark::State& state, const std::string& command, const std::string& input,
                      int64_t bytes) {
    for (auto _ : state) {
        const double seconds = ChildCpuOf(command, input);
        if (seconds < 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
