// The CPU time of a shell command run by a benchmark as the reference for one of ours
// (md5sum for Md5Hex and the fingerprint): measured from the finished child's resource
// use, so that a busy machine does not count against it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

// Runs the shell command, writing the bytes to its standard input when there are any.
// Its CPU seconds (user and system), or a negative value when it could not run or failed.
double ChildCpuOf(const std::string& command, const std::string& input);

// The benchmark loop of a reference command: each iteration runs it and counts its CPU
// time as the iteration's (for benchmarks registered with UseManualTime); `bytes` is what
// one run processes.
void RunChildCpuBench(benchmark::State& state, const std::string& command, const std::string& input,
                      int64_t bytes);
