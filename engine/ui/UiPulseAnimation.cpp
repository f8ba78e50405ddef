/*
 * Works out a scale factor on request, from the global time when looping, otherwise from how long
 * the node's Animator has been in the state named by the trigger. It keeps no progress of its own.
 */
#include "engine/ui/UiPulseAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/NameHash.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <cmath>

namespace Engine {

void UiPulseAnimation::describe(Fields& f) {
    f.field("trigger", trigger);
    f.field("seconds", seconds);
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        f.reject("seconds", "expected a number of seconds above 0");
        seconds = 0.35f;
    }
    f.field("peakScale", peakScale);
    if (!(peakScale > 0.0f) || !std::isfinite(peakScale)) {
        f.reject("peakScale", "expected a number above 0");
        peakScale = 1.25f;
    }
    f.field("loop", loop);
}

float UiPulseAnimation::scale() const {
    if (loop) {
        // Reduced as a double, so a long running time loses no precision in the float.
        const double phase = std::fmod(Time::time(), static_cast<double>(seconds)) / seconds;
        // Phase 0 gives 1 and phase 0.5 gives peakScale, so the loop joins smoothly.
        return 1.0f +
               (peakScale - 1.0f) * static_cast<float>(0.5 - 0.5 * std::cos(6.283185307179586 * phase));
    }
    const Animator* animator = node() ? node()->getComponent<Animator>() : nullptr;
    if (!animator || trigger.empty() || animator->currentStateHash() != nameHash(trigger)) return 1.0f;
    const float t = animator->stateTime() / seconds;
    if (t < 0.0f || t >= 1.0f) return 1.0f;
    // Half a sine wave, with its peak at t = 0.5.
    return 1.0f + (peakScale - 1.0f) * std::sin(3.14159265f * t);
}

}  // namespace Engine
