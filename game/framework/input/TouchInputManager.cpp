/*
 * Turns the phase of the first touch into a held flag that survives between calls. Only Began sets
 * it and only Ended or Canceled clears it, so a finger first seen already moving does not turn it
 * on.
 */
#include "game/framework/input/TouchInputManager.h"

#include "engine/input/Input.h"

namespace GameFramework::TouchInput::HoldTouchInput {

bool TouchInputManager::getTouchInput() {
    // With no finger down the latch keeps its last value.
    if (Engine::Input::touchCount() < 1) return touchInput;

    switch (Engine::Input::getTouch(0).phase) {
        case Engine::TouchPhase::Began:
            touchInput = true;
            break;
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            touchInput = false;
            break;
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
            break;
    }
    return touchInput;
}

}  // namespace GameFramework::TouchInput::HoldTouchInput
