#pragma once

#include "engine/core/Easing.h"

namespace GameFramework::Timing {

// A value eased from a start to an end over a duration, advanced by frame time.
class LerpHelper {
public:
    void startLerp(float valueStart, float valueEnd, float lerpDuration, Engine::Easing::Curve learpEase);

    // Advances the progress by deltaTime / lerpDuration and returns the curve's
    // value there. The progress grows past 1 if advanced further; a clamped
    // curve then stays at the end, an unclamped one goes beyond it. A duration
    // of zero or less completes on the first update.
    float updateLerp(float deltaTime);

    bool doneLerp() const { return lerp >= 1.0f; }

private:
    float valueStart = 0.0f;
    float valueEnd = 0.0f;
    float lerpDuration = 0.0f;  // seconds
    Engine::Easing::Curve learpEase = Engine::Easing::Curve::Linear;
    float lerp = 0.0f;  // progress, 0 at the start
};

}  // namespace GameFramework::Timing
