#pragma once

namespace GameFramework::TouchInput::HoldTouchInput {

// Hold-to-play latch: true from the frame a finger goes down until it is lifted.
class TouchInputManager {
public:
    bool getTouchInput();

private:
    bool touchInput = false;
};

}  // namespace GameFramework::TouchInput::HoldTouchInput
