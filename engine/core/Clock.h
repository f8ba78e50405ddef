#pragma once

#include <cstdint>

namespace Engine {

// The game clock of one context (see Time): the sum of fixed 60 Hz steps,
// kept as frame count / 60 so it never drifts.
struct Clock {
    static constexpr int STEPS_PER_SECOND = 60;
    static constexpr float FIXED_DELTA = 1.0f / STEPS_PER_SECOND;

    float deltaTime = FIXED_DELTA;
    double time = 0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;

    void advance() {
        ++frameCount;
        time = static_cast<double>(frameCount) / STEPS_PER_SECOND;
        deltaTime = FIXED_DELTA;
    }
    void reset() {
        frameCount = 0;
        time = 0;
        deltaTime = FIXED_DELTA;
    }
};

}  // namespace Engine
