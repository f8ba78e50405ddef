#pragma once

namespace Engine {

// A rectangle in drawable pixels, from the top left of the screen.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace Engine
