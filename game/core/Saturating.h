#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Stored counts come from a file anyone can edit: sums stop at the type's
// limits instead of wrapping.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A float cut to a whole count (toward zero); past the limits it is the limit
// (a float cast out of range is undefined).
inline int32_t saturatingInt(float value) {
    if (std::isnan(value)) return 0;
    const double v = std::trunc(static_cast<double>(value));
    return static_cast<int32_t>(
        std::clamp<double>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
