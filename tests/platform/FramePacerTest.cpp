#include "platform/detail/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A clock that only moves when the loop "works" or the pacer sleeps.
struct TFakeTime {
    int64_t now = 5000;
    int sleeps = 0;
    TFramePacer pacer{[this] { return now; },
                      [this](int64_t until) {
                          ++sleeps;
                          if (until > now) now = until;
                      }};

    // Runs frames that each take workMs before being paced; returns the frame lengths.
    std::vector<int64_t> Frames(int count, int hz, int64_t workMs = 0) {
        std::vector<int64_t> lengths;
        for (int i = 0; i < count; ++i) {
            const int64_t start = now;
            now += workMs;
            pacer.Pace(hz);
            lengths.push_back(now - start);
        }
        return lengths;
    }
};

int64_t Sum(const std::vector<int64_t>& values) {
    int64_t total = 0;
    for (const int64_t v : values) total += v;
    return total;
}

TEST(FramePacerTest, EverySecondHoldsExactlyHzFrames) {
    for (const int hz : {60, 75, 85, 100, 144, 7, 1000, 1500}) {
        for (const int64_t workMs : {0, 5}) {
            if (workMs >= 1000 / hz && workMs > 0) continue; // such a loop cannot keep the rate
            TFakeTime time;
            time.Frames(1, hz); // starts the schedule
            const std::vector<int64_t> lengths = time.Frames(hz * 3, hz, workMs);
            EXPECT_EQ(Sum(lengths), 3000) << hz << " Hz";
            for (const int64_t length : lengths) {
                ASSERT_GE(length, std::max<int64_t>(1000 / hz, workMs)) << hz << " Hz";
                ASSERT_LE(length, 1000 / hz + 1) << hz << " Hz";
            }
        }
    }
}

TEST(FramePacerTest, SixtyHertzAlternatesSixteenAndSeventeen) {
    TFakeTime time;
    time.Frames(1, 60);
    const std::vector<int64_t> lengths = time.Frames(6, 60);
    EXPECT_EQ(lengths, (std::vector<int64_t>{16, 17, 17, 16, 17, 17}));
}

TEST(FramePacerTest, AnOverrunFrameIsNotFollowedByShortFrames) {
    TFakeTime time;
    time.Frames(10, 60);
    EXPECT_EQ(time.Frames(1, 60, 100), std::vector<int64_t>{100});
    for (const int64_t length : time.Frames(60, 60)) EXPECT_GE(length, 16);
}

TEST(FramePacerTest, ZeroHertzAndResetDoNotWait) {
    TFakeTime time;
    const std::vector<int64_t> unpaced = time.Frames(5, 0, 1);
    EXPECT_EQ(unpaced, (std::vector<int64_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(time.sleeps, 0);

    // After a pause in pacing (a mode change), the schedule starts anew instead of
    // sleeping towards a stale deadline or skipping the wait.
    time.Frames(3, 60);
    time.now += 500;
    time.pacer.Reset();
    EXPECT_EQ(time.Frames(1, 60), std::vector<int64_t>{0});
    EXPECT_EQ(time.Frames(1, 60), std::vector<int64_t>{16});
    EXPECT_EQ(time.Frames(1, 30), std::vector<int64_t>{0}) << "a new rate starts a new schedule";
    EXPECT_EQ(time.Frames(1, 30), std::vector<int64_t>{33});
}

} // namespace
