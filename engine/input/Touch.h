#pragma once

#include "engine/input/TouchPhase.h"

#include <glm/glm.hpp>

namespace Engine {

// One finger on the screen in this step.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels from the left and bottom edges
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
