#pragma once
// Sums and products of the state's 32-bit numbers are taken wide and brought back into the 32 bits the
// records hold, so that no number, however it came into the state, makes them overflow.

#include <algorithm>
#include <cstdint>
#include <limits>

constexpr int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
