#include "engine/ui/UiPulseAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/core/NameHash.h"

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
}

float UiPulseAnimation::scale() const {
    const Animator* animator = node() ? node()->getComponent<Animator>() : nullptr;
    if (!animator || trigger.empty() || animator->currentStateHash() != nameHash(trigger)) return 1.0f;
    const float t = animator->stateTime() / seconds;
    if (t < 0.0f || t >= 1.0f) return 1.0f;
    return 1.0f + (peakScale - 1.0f) * std::sin(3.14159265f * t);
}

}  // namespace Engine
