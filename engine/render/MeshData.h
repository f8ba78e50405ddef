#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// A triangle mesh on the CPU side. Triangles are wound so that the cross
// product (b - a) x (c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

}  // namespace Engine
