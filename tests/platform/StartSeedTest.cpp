// The random numbers' seed at start: the window's differs from start to start, the headless
// runner's repeats.
#include "platform/Backend.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(StartSeed, TheWindowsIsTheWallClockTheHeadlessOneRepeats) {
    StopBackend();
    TWindowOptions options;
    options.videoDriver = "dummy";
    ASSERT_TRUE(StartSdlBackend(options));
    // The wall clock's milliseconds (their low 32 bits), not the time since SDL started,
    // which is 0 or 1 at every start.
    const auto wallMs = [] {
        return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
    };
    const uint32_t before = wallMs();
    const uint32_t seed = uint32_t(StartSeed());
    const uint32_t after = wallMs();
    StopBackend();
    EXPECT_LE(seed - before, after - before) << "seed " << seed << ", wall clock " << before;

    StartHeadlessForTests(16);
    EXPECT_EQ(StartSeed(), 0);
    StartHeadlessForTests(16);
    EXPECT_EQ(StartSeed(), 0);
}

} // namespace
