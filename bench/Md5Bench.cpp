// Md5Hex against the system's md5sum on the same 64 MiB: the fingerprint reads every data
// file at each start, so our MD5 should keep up with the tool everybody has.
#include "app/Md5.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t TEXT_SIZE = 64u << 20;

const std::string& Text() {
    static const std::string text = [] {
        std::string bytes(TEXT_SIZE, '\0');
        uint32_t state = 12345;
        for (char& c : bytes) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        return bytes;
    }();
    return text;
}

void Md5HexBench(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) benchmark::DoNotOptimize(Md5Hex(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(Md5HexBench)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes through md5sum on a pipe; the time includes starting the tool (about a
// millisecond) and the pipe, as md5sum of a file in the page cache would pay for reads.
void SystemMd5sumBench(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        FILE* pipe = popen("md5sum > /dev/null", "w");
        if (!pipe) {
            state.SkipWithError("cannot start md5sum");
            return;
        }
        std::fwrite(text.data(), 1, text.size(), pipe);
        if (pclose(pipe) != 0) {
            state.SkipWithError("md5sum failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(SystemMd5sumBench)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
