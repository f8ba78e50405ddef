#pragma once

#include <glm/vec2.hpp>

namespace Engine {

// A press routed by the UI event system.
struct UiPointerEvent {
    int fingerId = 0;
    // Pixels from the left and bottom edges of the screen.
    glm::vec2 screenPosition{0.0f};
};

}  // namespace Engine
