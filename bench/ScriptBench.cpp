// The level script: reading a level of a thousand script lines, and one pass of the
// interpreter through all of them (no line waits). The lines are a mix of the commands a
// level is made of; the enemy commands name a type that is not loaded, so they cost the
// script's own work (parsing, placing, logging) and not the enemies'.
#include "level/Level.h"
#include "platform/Backend.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int SCRIPT_LINES = 1000;

std::string LevelText() {
    const char* const lines[] = {
        "message(Kommando an <player>: Welle im Anflug!)",
        "set_bg_speed(0,1.5,1.5)",
        "setkiscript(Data\\KIScripts\\Diver.txt)",
        "create_enemy(Nobody,25,-10)",
        "addkicommand(A,3000)",
        "create_enemy(Nobody)",
        "change_difficulty(1)",
        "nomedals()",
        "play_sfx(radio)",
        "setkiscript(0)",
    };
    std::string text = "Name=Tausend Zeilen\r\nDescription=Benchmark\r\nReward=Credits 100\r\nENDPREINFO\r\n";
    for (int i = 0; i < SCRIPT_LINES; ++i) text += std::string(lines[i % 10]) + "\r\n";
    return text;
}

void StartBackend() {
    static bool started = false;
    if (!started) StartHeadlessForTests(16);
    started = true;
}

void LevelReadBench(benchmark::State& state) {
    StartBackend();
    const std::string text = LevelText();
    std::size_t lines = 0;
    for (auto _ : state) {
        const TStreamPtr stream = OpenMemory(text);
        lines = TLevel::Read(*stream)->script.size();
    }
    if (lines != SCRIPT_LINES) state.SkipWithError("wrong number of script lines");
    state.counters["per_line"] = benchmark::Counter(
        double(state.iterations()) * SCRIPT_LINES, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LevelReadBench)->Unit(benchmark::kMicrosecond);

// One pass through a freshly read level; the reading is left out of the time.
TLevelPtr StepFreshLevel(benchmark::State& state, const std::string& text) {
    state.PauseTiming();
    const TStreamPtr stream = OpenMemory(text);
    const TLevelPtr level = TLevel::Read(*stream);
    state.ResumeTiming();
    level->Step();
    return level;
}

void LevelStepBench(benchmark::State& state) {
    StartBackend();
    const std::string text = LevelText();
    bool allRun = true;
    for (auto _ : state) allRun = allRun && StepFreshLevel(state, text)->script.empty();
    if (!allRun) state.SkipWithError("the pass stopped early");
    state.counters["per_line"] = benchmark::Counter(
        double(state.iterations()) * SCRIPT_LINES, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LevelStepBench)->Unit(benchmark::kMicrosecond);

// One pass through a script of nothing but end() lines: every line pushes five lines onto
// the front, and each executed line is looked for among them. The cost per line must stay
// flat as the script grows (a frame's work linear in the lines it runs).
void LevelStepEndLinesBench(benchmark::State& state) {
    StartBackend();
    const auto lines = static_cast<std::size_t>(state.range(0));
    std::string text = "ENDPREINFO\r\n";
    for (std::size_t i = 0; i < lines; ++i) text += "end()\r\n";
    bool allPushed = true;
    for (auto _ : state) allPushed = allPushed && StepFreshLevel(state, text)->script.size() == 5 * lines;
    if (!allPushed) state.SkipWithError("the pass did not push five lines per end()");
    state.SetComplexityN(state.range(0));
    state.counters["per_line"] =
        benchmark::Counter(double(state.iterations()) * double(lines),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LevelStepEndLinesBench)
    ->Arg(2000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
