/*
 * Reduces the engine's touches to a single record of phase and horizontal position. getTouchInput
 * reads touch 0, compares its finger id with the one kept from the previous call and maps the
 * engine's phase. Call it once per frame, since a second call would already see the finger as
 * followed.
 */
#include "game/framework/input/LeftRightTouchInputManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace GameFramework::TouchInput::LeftRightTouchInput {

LeftRightTouch LeftRightTouchInputManager::getTouchInput() {
    if (getTouchCount() < 1) {
        // Forgetting the finger makes the next touch count as new, even if it has the same id.
        followedFinger_ = NO_FINGER;
        return LeftRightTouch(false, 0.0f, LeftRightTouchPhase::NoTouch);
    }

    // Only the first finger steers; the others are ignored.
    const Engine::Touch touch = Engine::Input::getTouch(0);
    const bool handedOver = touch.fingerId != followedFinger_;
    followedFinger_ = touch.fingerId;
    const float percentage = getPositionWidthPercentage(touch.position.x);
    switch (touch.phase) {
        case Engine::TouchPhase::Began:
            return LeftRightTouch(true, percentage, LeftRightTouchPhase::Begin);
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
            // If finger 4 replaces finger 3 while moving, this gives Begin once, then Move on
            // later calls.
            return LeftRightTouch(true, percentage,
                                  handedOver ? LeftRightTouchPhase::Begin : LeftRightTouchPhase::Move);
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            return LeftRightTouch(true, percentage, LeftRightTouchPhase::End);
    }
    return LeftRightTouch(false, 0.0f, LeftRightTouchPhase::NoTouch);
}

int LeftRightTouchInputManager::getTouchCount() const {
    return Engine::Input::touchCount();
}

float LeftRightTouchInputManager::getPositionWidthPercentage(float x) const {
    // Multiply first, then divide; not clamped, so a finger past an edge reads beyond 0..100.
    return (x * 100.0f) / static_cast<float>(Engine::Screen::width());
}

}  // namespace GameFramework::TouchInput::LeftRightTouchInput
