#include "game/framework/timing/LerpHelper.h"

#include <algorithm>

namespace GameFramework::Timing {

void LerpHelper::startLerp(float valueStart, float valueEnd, float lerpDuration,
                           Engine::Easing::Curve learpEase) {
    this->valueStart = valueStart;
    this->valueEnd = valueEnd;
    this->lerpDuration = lerpDuration;
    this->learpEase = learpEase;
    lerp = 0.0f;
}

float LerpHelper::updateLerp(float deltaTime) {
    if (lerpDuration > 0.0f) {
        lerp += deltaTime / lerpDuration;
    } else {
        // Dividing by a zero duration would give an infinite or NaN progress:
        // the value would be NaN and the lerp would never be done.
        lerp = std::max(lerp, 1.0f);
    }
    return Engine::Easing::evaluate(learpEase, valueStart, valueEnd, lerp);
}

}  // namespace GameFramework::Timing
