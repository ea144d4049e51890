#include "platform/Diagnostics.h"

#include "platform/Text.h"
#include "platform/detail/BackendInterface.h"

#include <cstdio>

namespace {

TDebugLogSink& DebugLogSink() {
    static TDebugLogSink sink;
    return sink;
}

// Flushed line by line: the level loader's lines are read by scripts through a pipe, and
// they must not be lost when the program dies later.
void WriteStandardOutput(const std::string& latin1) {
    const std::string line = Latin1ToUtf8(latin1) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace

void PrintLine(const std::string& text) {
    WriteStandardOutput(text);
}

void DebugLog(const std::string& text) {
    if (const TDebugLogSink& sink = DebugLogSink()) sink(text);
}

void SetDebugLogSink(TDebugLogSink sink) {
    DebugLogSink() = std::move(sink);
}

void Notify(const std::string& text, bool serious) {
    if (TBackend* backend = ActiveBackend()) {
        backend->Notify(text, serious);
        return;
    }
    WriteStandardOutput("NOTICE: " + text);
}
