/*
 * Names the stages of a followed finger, with NoTouch for none.
 */
#pragma once

#include <cstdint>

namespace GameFramework::TouchInput::LeftRightTouchInput {

enum class LeftRightTouchPhase : int32_t { NoTouch = 0, Begin = 1, Move = 2, End = 3 };

}  // namespace GameFramework::TouchInput::LeftRightTouchInput
