#pragma once

#include "engine/core/Context.h"

#include <cstdint>

namespace Engine {

// Fixed-step game time: the current context's clock. The simulation steps at
// 60 Hz; the game clock is the sum of steps, kept as frame count / 60 so it
// never drifts.
class Time {
public:
    static constexpr int STEPS_PER_SECOND = Clock::STEPS_PER_SECOND;
    static constexpr float FIXED_DELTA = Clock::FIXED_DELTA;

    static float deltaTime() { return clock().deltaTime; }
    static double time() { return clock().time; }
    static int64_t frameCount() { return clock().frameCount; }
    static int targetFrameRate() { return clock().targetFrameRate; }
    static void setTargetFrameRate(int fps) { clock().targetFrameRate = fps; }

    // Called by the runtime at the start of each step.
    static void advance() { clock().advance(); }
    // Tests may drive odd frame lengths through the same state.
    static void setDeltaTimeForTests(float dt) { clock().deltaTime = dt; }
    static void reset() { clock().reset(); }

private:
    static Clock& clock() { return Context::current().clock(); }
};

}  // namespace Engine
