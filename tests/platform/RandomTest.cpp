#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

// Seeds whose first draw is the smallest (1) and the largest (2^31 - 2) state.
constexpr int32_t SEED_GIVING_SMALLEST = 1899818559;
constexpr int32_t SEED_GIVING_LARGEST = 247665088;

// Tests reseed on entry and restore the fixed seed of the test program on exit, so tests
// after them see the sequence they expect.
class RandomTest : public testing::Test {
protected:
    void TearDown() override { SeedRnd(1234); }
};

TEST_F(RandomTest, FollowsTheParkMillerSequence) {
    SeedRnd(1);
    EXPECT_EQ(RndDouble(), 48271 / 2147483647.0);
    EXPECT_EQ(RndSeed(), 48271);
    EXPECT_EQ(RndDouble(), 182605794 / 2147483647.0);

    for (const int32_t seed : {1, 4660, 123456789, 2147483646}) {
        SeedRnd(seed);
        std::minstd_rand reference(static_cast<std::minstd_rand::result_type>(seed));
        for (int i = 0; i < 10000; ++i) {
            const auto expected = reference();
            ASSERT_EQ(RndDouble(), expected / 2147483647.0) << "seed " << seed << " draw " << i;
        }
    }
}

TEST_F(RandomTest, SeedingKeepsLow31BitsAndAvoidsTheFixedPoints) {
    const struct {
        int32_t seed;
        int32_t state;
    } cases[] = {
        {0, 4660},
        {2147483647, 4660},
        {-1, 4660},
        {INT32_MIN, 4660},
        {static_cast<int32_t>(0x80000005u), 5},
        {2147483646, 2147483646},
        {77, 77},
    };
    for (const auto& c : cases) {
        SeedRnd(c.seed);
        EXPECT_EQ(RndSeed(), c.state) << c.seed;
    }
    // A seed that was replaced must still give a generator that moves.
    SeedRnd(0);
    EXPECT_NE(RndDouble(), RndDouble());
}

TEST_F(RandomTest, RandCoversInclusiveBoundsInEitherOrder) {
    const struct { int32_t a, b; } ranges[] = {{1, 6}, {6, 1}, {-3, 3}, {5, 5}, {0, 1}};
    for (const auto& r : ranges) {
        const int32_t lo = std::min(r.a, r.b);
        const int32_t hi = std::max(r.a, r.b);
        SeedRnd(99);
        std::set<int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t value = Rand(r.a, r.b);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
            seen.insert(value);
        }
        EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(hi) - lo + 1) << r.a << ".." << r.b;
    }
    // The order of the bounds does not change the result of a draw.
    SeedRnd(5);
    const int32_t forward = Rand(10, 20);
    SeedRnd(5);
    EXPECT_EQ(Rand(20, 10), forward);
}

TEST_F(RandomTest, ExtremeDrawsStayInsideTheirRanges) {
    // The full int32 range spans 2^32 values, about two per generator state: the extreme
    // draws land two steps inside it, and nothing overflows on the way.
    SeedRnd(SEED_GIVING_LARGEST);
    EXPECT_EQ(Rand(INT32_MIN, INT32_MAX), INT32_MAX - 1);
    SeedRnd(SEED_GIVING_SMALLEST);
    EXPECT_EQ(Rand(INT32_MAX, INT32_MIN), INT32_MIN + 2);
    SeedRnd(SEED_GIVING_LARGEST);
    EXPECT_EQ(Rand(1, 6), 6);

    // The largest draw rounds to 1.0 in float; the result must still stay below b.
    const struct { float a, b; } ranges[] = {{0.0f, 1.0f}, {0.0f, 3.0f}, {-5.0f, 5.0f}, {100.0f, 101.0f}};
    for (const auto& r : ranges) {
        SeedRnd(SEED_GIVING_LARGEST);
        const float value = Rnd(r.a, r.b);
        EXPECT_LT(value, r.b);
        EXPECT_GT(value, r.b - 0.001f * (r.b - r.a));
        SeedRnd(SEED_GIVING_SMALLEST);
        EXPECT_GE(Rnd(r.a, r.b), r.a);
    }
    EXPECT_EQ(Rnd(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, TrigonometryWorksInDegrees) {
    const struct {
        double value;
        double expected;
    } cases[] = {
        {SinDeg(90), 1.0},      {SinDeg(-30), -0.5},       {CosDeg(180), -1.0},          {CosDeg(60), 0.5},
        {ATan2Deg(1, 0), 90.0}, {ATan2Deg(0, -1), 180.0},  {ATan2Deg(-1, -1), -135.0},   {ACosDeg(-1), 180.0},
        {ACosDeg(0.5), 60.0},   {ACosDeg(1.0000001), 0.0}, {ACosDeg(-1.0000001), 180.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-9);
}

} // namespace
