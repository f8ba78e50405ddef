#pragma once

#include "engine/core/Color32.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

// Preview shapes that level objects draw in the level preview, beside the
// real objects, the way an editor shows them.
class Gizmos {
public:
    struct Shape {
        enum class Kind { Sphere, Box } kind;
        glm::vec3 center;
        glm::vec3 size;  // sphere: diameter in x
        Color32 color;
    };
    void sphere(const glm::vec3& center, float radius, Color32 color) {
        shapes.push_back({Shape::Kind::Sphere, center, glm::vec3(radius * 2.0f), color});
    }
    void box(const glm::vec3& center, const glm::vec3& size, Color32 color) {
        shapes.push_back({Shape::Kind::Box, center, size, color});
    }
    void clear() { shapes.clear(); }
    std::vector<Shape> shapes;
};

}  // namespace Engine
