#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A camera in the engine's world: it looks along its rotation's +z with its
// +y up, like any node.
struct RenderCamera {
    glm::vec3 worldPosition{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float verticalFovDegrees = 60.0f;
    float nearDistance = 0.1f;
    float farDistance = 500.0f;
    bool orthographic = false;
    // Orthographic only: half the visible height in world units.
    float orthographicSize = 5.0f;
};

}  // namespace Engine
