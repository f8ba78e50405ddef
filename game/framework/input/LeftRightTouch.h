#pragma once

#include "game/framework/input/LeftRightTouchPhase.h"

namespace GameFramework::TouchInput::LeftRightTouchInput {

// This frame's finger, as a value record.
struct LeftRightTouch {
    bool inputTouch = false;
    LeftRightTouchPhase leftRightTouchPhase = LeftRightTouchPhase::NoTouch;
    float widthPercentage = 0.0f;  // 0 at the left edge, 100 at the right; not clamped

    LeftRightTouch() = default;
    LeftRightTouch(bool inputTouch, float widthPercentage, LeftRightTouchPhase phase)
        : inputTouch(inputTouch), leftRightTouchPhase(phase), widthPercentage(widthPercentage) {}
};

}  // namespace GameFramework::TouchInput::LeftRightTouchInput
