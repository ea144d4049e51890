/*
 * Checks standard-output and debug-log printing: PrintLine writes lines as UTF-8, and DebugLog
 * passes text unchanged to an installed sink and nowhere else.
 */
#include "platform/Diagnostics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DiagnosticsTest, StandardOutputGetsUtf8Lines) {
    testing::internal::CaptureStdout();
    PrintLine("Level F\xFCnf geladen");
    PrintLine("");
    // The one byte above 0x7F comes out as a two-byte sequence, and the empty line gives a bare
    // newline.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Level F\xC3\xBCnf geladen\n\n");
}

TEST(DiagnosticsTest, DebugLogGoesToTheInstalledSinkOnly) {
    std::vector<std::string> lines;
    SetDebugLogSink([&](const std::string& text) { lines.push_back(text); });
    DebugLog("Couldn\xB4t find soundfile: x.wav");
    // Installing an empty function removes the sink, so the next message is dropped.
    SetDebugLogSink({});
    DebugLog("discarded");
    EXPECT_EQ(lines, std::vector<std::string>{"Couldn\xB4t find soundfile: x.wav"});
}

} // namespace
