// Reading the game's files: ReadIniValue over a Key=Value file of 10,000 lines, and the
// start-up fingerprint over the built game folder with md5sum over the same files (in the
// same order, each file on its own, as the fingerprint takes them) as the reference. CPU
// time throughout; md5sum's is its own and that of the xargs that starts it.
#include "ChildCpu.h"
#include "app/Fingerprint.h"
#include "app/IniReader.h"
#include "platform/Backend.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int INI_LINES = 10000;

std::string IniText() {
    std::string text;
    for (int i = 0; i < INI_LINES; ++i)
        text += "Key" + std::to_string(i) + "=Value of line " + std::to_string(i) + "\r\n";
    return text;
}

// The key asked for decides how far the reader goes: the first line, the middle, the last,
// or a key no line has (the whole file and back round to where the search began).
struct TIniCase {
    bool fromFile;
    int line; // -1: a missing key
};

void ReadIniValueBench(benchmark::State& state, TIniCase c) {
    const std::string text = IniText();
    const std::string path = "/tmp/orvanta3-bench-" + std::to_string(INI_LINES) + ".ini";
    if (c.fromFile && !WriteFileAtomically(path, text)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    const std::string key = c.line < 0 ? "Missing" : "KEY" + std::to_string(c.line);
    const std::string expected = c.line < 0 ? "0" : "Value of line " + std::to_string(c.line);
    std::string value;
    for (auto _ : state) {
        state.PauseTiming();
        const TStreamPtr stream = c.fromFile ? OpenRead(path) : OpenMemory(text);
        state.ResumeTiming();
        value = ReadIniValue(stream, key, true);
    }
    if (c.fromFile) DeleteFile(path);
    if (value != expected) state.SkipWithError("wrong value");
    state.counters["lines"] = c.line < 0 ? INI_LINES : c.line + 1;
}
BENCHMARK_CAPTURE(ReadIniValueBench, memory_first, TIniCase{false, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadIniValueBench, memory_middle, TIniCase{false, INI_LINES / 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadIniValueBench, memory_last, TIniCase{false, INI_LINES - 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadIniValueBench, memory_missing, TIniCase{false, -1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadIniValueBench, file_last, TIniCase{true, INI_LINES - 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadIniValueBench, file_missing, TIniCase{true, -1})->Unit(benchmark::kMicrosecond);

// Every file below the guarded folders in the fingerprint's order, as host paths.
void GuardedFiles(const std::string& folder, std::vector<std::string>& out, int64_t& bytes) {
    for (const std::string& entry : ListFolder(folder)) {
        const std::string path = folder + "\\" + entry;
        if (FileType(path) == FILETYPE_DIR) {
            GuardedFiles(path, out, bytes);
        } else if (FileType(path) == FILETYPE_FILE) {
            out.push_back(HostPath(path));
            bytes += FileSize(path);
        }
    }
}

// The guarded files of the built game folder, which becomes the working folder.
struct TGameFiles {
    std::vector<std::string> paths;
    int64_t bytes = 0;
};

bool ListGameFiles(benchmark::State& state, TGameFiles& files) {
    if (!EnterFolder(ORVANTA_BENCH_GAME_DIR)) {
        state.SkipWithError("no game folder at " ORVANTA_BENCH_GAME_DIR);
        return false;
    }
    for (const TGuardedFolder& guarded : GUARDED_FOLDERS)
        GuardedFiles(guarded.folder, files.paths, files.bytes);
    state.counters["files"] = double(files.paths.size());
    return true;
}

void FingerprintBench(benchmark::State& state) {
    TGameFiles files;
    if (!ListGameFiles(state, files)) return;
    std::string digest;
    for (auto _ : state) digest = DataDigest("");
    std::string stored;
    if (!ReadWholeFile(CHECKSUM_FILE, stored) || stored != digest)
        state.SkipWithError("not the stored digest");
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(FingerprintBench)->Unit(benchmark::kMillisecond);

void SystemMd5sumOverGameBench(benchmark::State& state) {
    TGameFiles files;
    if (!ListGameFiles(state, files)) return;
    std::string list;
    for (const std::string& file : files.paths) list += file + '\0';
    RunChildCpuBench(state, "xargs -0 md5sum > /dev/null", list, files.bytes);
}
BENCHMARK(SystemMd5sumOverGameBench)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
