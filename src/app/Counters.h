// The one rule for the game's 32-bit counters - credits, experience, kills, hits, shots,
// medals, the score and the effect timers: a sum that would leave the int32 range stops at
// its limit. A rich pilot stays rich and a long bonus stays long, where wrapping would turn
// either negative. (Numbers read from files follow the text readers' own rules.)
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t SaturatedInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// counter += amount, held within the int32 range. The amount is any int32 sum or product
// of a few of them, so the int64 sum itself cannot overflow.
inline void AddToCounter(int32_t& counter, int64_t amount) {
    counter = SaturatedInt(static_cast<int64_t>(counter) + amount);
}
