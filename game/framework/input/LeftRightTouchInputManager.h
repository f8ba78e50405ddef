#pragma once

#include "game/framework/input/LeftRightTouch.h"

namespace GameFramework::TouchInput::LeftRightTouchInput {

// Turns the engine's touch state into one record per frame. Stateless.
class LeftRightTouchInputManager {
public:
    LeftRightTouch getTouchInput() const;
    int getTouchCount() const;
    float getPositionWidthPercentage(float x) const;
};

}  // namespace GameFramework::TouchInput::LeftRightTouchInput
