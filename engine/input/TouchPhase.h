#pragma once

namespace Engine {

// What a finger did in this step.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace Engine
