#pragma once

#include <glm/vec3.hpp>

namespace Engine {

// A soft dark disc lying flat on the ground, centred on a point of the ground
// surface.
struct BlobShadow {
    glm::vec3 worldPosition{0.0f};
    float radius = 0.5f;
    // 0..1: darkness at the centre.
    float strength = 0.45f;
};

}  // namespace Engine
