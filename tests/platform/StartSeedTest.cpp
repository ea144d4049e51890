// The random numbers' seed at start: the window's differs from start to start, the headless
// runner's repeats.
#include "platform/Backend.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(StartSeed, TheWindowsFollowsTheWallClockTheHeadlessOneRepeats) {
    StopBackend();
    TWindowOptions options;
    options.videoDriver = "dummy";
    // Two starts, each seed taken at once (the time since SDL started is 0 or 1 then, at
    // every start), the second a few milliseconds after the first.
    ASSERT_TRUE(StartSdlBackend(options));
    const int32_t first = StartSeed();
    const int32_t start = Millisecs();
    while (Millisecs() - start < 3) {
    }
    StopBackend();
    ASSERT_TRUE(StartSdlBackend(options));
    const int32_t second = StartSeed();
    StopBackend();
    EXPECT_NE(first, second);

    StartHeadlessForTests(16);
    EXPECT_EQ(StartSeed(), 0);
    StartHeadlessForTests(16);
    EXPECT_EQ(StartSeed(), 0);
}

} // namespace
