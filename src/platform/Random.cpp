#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t MODULUS = 2147483647u; // 2^31 - 1
constexpr uint32_t MULTIPLIER = 48271u;
constexpr uint32_t REPLACEMENT_SEED = 4660u;

uint32_t state = REPLACEMENT_SEED;

// The state stays in [1, 2^31 - 2]: zero (and the modulus itself) would make the
// generator return zero for ever, which is why seeding replaces them.
uint32_t NextState() {
    state = static_cast<uint32_t>(static_cast<uint64_t>(state) * MULTIPLIER % MODULUS);
    return state;
}

constexpr double DEGREES_PER_RADIAN = 180.0 / std::numbers::pi;

} // namespace

void SeedRnd(int32_t seed) {
    state = static_cast<uint32_t>(seed) & 0x7FFFFFFFu;
    if (state == 0 || state == MODULUS) state = REPLACEMENT_SEED;
}

int32_t RndSeed() {
    return static_cast<int32_t>(state);
}

double RndDouble() {
    return NextState() / static_cast<double>(MODULUS);
}

// Rounding to float may land exactly on b; callers index arrays with int(Rnd(0, n)), so the
// half-open range is kept by stepping back to the nearest float inside it.
float Rnd(float a, float b) {
    const float value = a + (b - a) * static_cast<float>(RndDouble());
    if (value == b && a != b) return std::nextafter(b, a);
    return value;
}

int32_t Rand(int32_t a, int32_t b) {
    const int64_t lo = std::min(a, b);
    const int64_t hi = std::max(a, b);
    const auto span = static_cast<double>(hi - lo + 1);
    return static_cast<int32_t>(lo + static_cast<int64_t>(RndDouble() * span));
}

double SinDeg(double degrees) {
    return std::sin(degrees / DEGREES_PER_RADIAN);
}

double CosDeg(double degrees) {
    return std::cos(degrees / DEGREES_PER_RADIAN);
}

// Cosines computed from vectors stray a little beyond [-1, 1] through rounding; clamping
// keeps that from turning into NaN angles.
double ACosDeg(double value) {
    return std::acos(std::clamp(value, -1.0, 1.0)) * DEGREES_PER_RADIAN;
}

double ATan2Deg(double y, double x) {
    return std::atan2(y, x) * DEGREES_PER_RADIAN;
}
