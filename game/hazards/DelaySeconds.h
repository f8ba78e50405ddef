#pragma once

#include <cmath>

// A delay given in float seconds as the double the delayed actions compare
// against the game clock. 0.15f is 0.15000000596...: taken as is, it misses
// the step at exactly 0.15 s and runs a frame late. Microseconds are far
// finer than a 60 Hz step and coarser than float rounding.
inline double delaySeconds(float seconds) {
    return std::round(static_cast<double>(seconds) * 1e6) / 1e6;
}
