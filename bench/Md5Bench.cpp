// Md5Hex against the system's md5sum on the same 64 MiB: the fingerprint reads every data
// file at each start, so our MD5 should keep up with the tool everybody has. Both are
// measured in CPU time (md5sum's own, from the resource use of the finished child), since
// wall time on a shared machine says more about the neighbours than about the code.
#include "ChildCpu.h"
#include "app/Md5.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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
BENCHMARK(Md5HexBench)->Unit(benchmark::kMillisecond);

// The same bytes through md5sum on a pipe: md5sum's CPU time, reading the pipe included,
// as it would pay for reading a file in the page cache.
void SystemMd5sumBench(benchmark::State& state) {
    RunChildCpuBench(state, "md5sum > /dev/null", Text(), static_cast<int64_t>(TEXT_SIZE));
}
BENCHMARK(SystemMd5sumBench)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
