#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

// One walkable convex polygon of a level, in world space (y up): 3 to 6
// vertices in either winding, each with its own height, so a sloped bridge is
// one polygon.
struct NavMeshPolygon {
    std::vector<glm::vec3> vertices;
    int area = 0;  // 0..31; a hit reports it as the mask 1 << area
};

}  // namespace Engine
