/*
 * Adds up real time and pays it out in whole fixed steps, carrying the remainder to the next
 * frame.
 */
#include "app/FixedStepClock.h"

#include "engine/core/Time.h"

#include <algorithm>

FixedStepClock::Frame FixedStepClock::frame(double nowSeconds, bool paused) {
    constexpr double STEP = 1.0 / Engine::Time::STEPS_PER_SECOND;
    constexpr double MOST = static_cast<double>(MAX_STEPS_PER_FRAME) / Engine::Time::STEPS_PER_SECOND;
    Frame f;
    f.elapsed = nowSeconds - last_;
    last_ = nowSeconds;
    if (paused) return f;
    // With half a step carried over and six elapsed, 6.5 - 5 = 1.5 steps are dropped and five run.
    f.droppedSteps = std::max(0.0, accumulator_ + f.elapsed - MOST) * Engine::Time::STEPS_PER_SECOND;
    accumulator_ = std::min(accumulator_ + f.elapsed, MOST);
    while (accumulator_ >= STEP && f.steps < MAX_STEPS_PER_FRAME) {
        accumulator_ -= STEP;
        ++f.steps;
    }
    return f;
}
