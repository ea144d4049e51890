// The display's retrace judged on a fake clock: presents arrive at chosen intervals.
#include "platform/detail/RetraceJudge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Presents `count` frames `intervalMs` apart (a list of intervals repeats), counting how
// often the judge gave up on the retrace.
struct TPresents {
    TRetraceJudge judge;
    int64_t now = 0;
    int givenUp = 0;

    void Run(int count, std::vector<int> intervalsMs) {
        for (int i = 0; i < count; ++i) {
            now += intervalsMs[size_t(i) % intervalsMs.size()];
            if (judge.Presented(now)) ++givenUp;
        }
    }
};

// The mode's frames at 60 Hz as a millisecond clock sees them.
const std::vector<int> SIXTY_HZ = {17, 17, 16};

TEST(RetraceJudge, TrustsARetraceThatGivesTheModesRate) {
    TPresents p;
    p.judge.Start(60, true);
    // Loading and the menu's first frames: a long first present, then a slow one.
    p.Run(1, {24});
    p.Run(5, {200, 3, 3});
    p.Run(200, SIXTY_HZ);
    EXPECT_TRUE(p.judge.Trusted());
    EXPECT_TRUE(p.judge.RetraceDoesIt());
    EXPECT_EQ(p.givenUp, 0);
}

TEST(RetraceJudge, LongFramesDuringPlayDoNotCountAgainstIt) {
    TPresents p;
    p.judge.Start(60, true);
    p.Run(100, SIXTY_HZ);
    ASSERT_TRUE(p.judge.Trusted());
    // A level loading: a few frames of a quarter second each.
    p.Run(5, {250});
    p.Run(100, SIXTY_HZ);
    EXPECT_TRUE(p.judge.Trusted());
    EXPECT_EQ(p.givenUp, 0);
}

TEST(RetraceJudge, PacesInSoftwareWhenTheRetraceDoesNotHold) {
    struct TCase {
        const char* name;
        std::vector<int> intervals;
    };
    const TCase cases[] = {
        {"a driver that ignores the request", {2, 3}},
        {"a display at 75 Hz", {13, 14}},
        {"a display at 50 Hz", {20}},
    };
    for (const TCase& c : cases) {
        TPresents p;
        p.judge.Start(60, true);
        p.Run(TRetraceJudge::WARMUP_PRESENTS, SIXTY_HZ); // the warm-up is not judged
        EXPECT_TRUE(p.judge.RetraceDoesIt()) << c.name;
        p.Run(200, c.intervals);
        EXPECT_FALSE(p.judge.RetraceDoesIt()) << c.name;
        EXPECT_EQ(p.givenUp, 1) << c.name; // once, and for good
        p.Run(200, SIXTY_HZ);
        EXPECT_FALSE(p.judge.RetraceDoesIt()) << c.name;
    }
}

TEST(RetraceJudge, KeepsWatchingATrustedRetrace) {
    TPresents p;
    p.judge.Start(60, true);
    p.Run(100, SIXTY_HZ);
    ASSERT_TRUE(p.judge.Trusted());
    // A few fast presents (a dropped frame caught up) change nothing ...
    p.Run(5, {4});
    p.Run(40, SIXTY_HZ);
    EXPECT_TRUE(p.judge.Trusted());
    // ... but presents that keep coming faster than the mode's rate do.
    p.Run(100, {5});
    EXPECT_FALSE(p.judge.RetraceDoesIt());
    EXPECT_EQ(p.givenUp, 1);
}

TEST(RetraceJudge, StaysOutOfTheWayWithoutARetrace) {
    for (const auto& [hz, requested] : {std::pair{60, false}, std::pair{0, true}}) {
        TPresents p;
        p.judge.Start(hz, requested);
        p.Run(100, SIXTY_HZ);
        EXPECT_FALSE(p.judge.RetraceDoesIt());
        EXPECT_EQ(p.givenUp, 0);
    }
}

TEST(RetraceJudge, ANewModeIsJudgedAfresh) {
    TPresents p;
    p.judge.Start(60, true);
    p.Run(100, {3});
    ASSERT_FALSE(p.judge.RetraceDoesIt());
    p.judge.Start(60, true);
    p.Run(100, SIXTY_HZ);
    EXPECT_TRUE(p.judge.Trusted());
}

} // namespace
