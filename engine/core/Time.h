#pragma once

#include <cstdint>

namespace Engine {

// Fixed-step game time. The simulation steps at 60 Hz; the game clock is the
// sum of steps, kept as frame count / 60 so it never drifts.
class Time {
public:
    static constexpr int STEPS_PER_SECOND = 60;
    static constexpr float FIXED_DELTA = 1.0f / STEPS_PER_SECOND;

    static float deltaTime() { return deltaTime_; }
    static double time() { return time_; }
    static int64_t frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the runtime at the start of each step.
    static void advance() {
        ++frameCount_;
        time_ = static_cast<double>(frameCount_) / STEPS_PER_SECOND;
        deltaTime_ = FIXED_DELTA;
    }
    // Tests may drive odd frame lengths through the same state.
    static void setDeltaTimeForTests(float dt) { deltaTime_ = dt; }
    static void reset() {
        frameCount_ = 0;
        time_ = 0;
        deltaTime_ = FIXED_DELTA;
    }

private:
    static inline float deltaTime_ = FIXED_DELTA;
    static inline double time_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
};

}  // namespace Engine
