#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace Engine {

// Result of NavMesh::samplePosition.
struct NavMeshHit {
    glm::vec3 position{0.0f};  // nearest point on the mesh
    float distance = 0.0f;     // from the sampled point to position
    std::uint32_t mask = 0;    // 1 << area of the polygon that position lies on
};

}  // namespace Engine
