#pragma once

#include "game/framework/input/LeftRightTouch.h"

namespace GameFramework::TouchInput::LeftRightTouchInput {

// Turns the engine's touch state into one record per frame. It remembers only
// which finger it followed: when the first finger lifts while another stays
// down, that one becomes first and starts as a new press (its offset from the
// lifted finger must not count as a drag).
class LeftRightTouchInputManager {
public:
    LeftRightTouch getTouchInput();
    int getTouchCount() const;
    float getPositionWidthPercentage(float x) const;

private:
    static constexpr int NO_FINGER = -1;
    int followedFinger_ = NO_FINGER;
};

}  // namespace GameFramework::TouchInput::LeftRightTouchInput
