/*
 * Supplies the navigation mesh build with the world corners of a walkable rectangle and rejects
 * those out of range. The caller fills an array with worldCorners() and passes the same array to
 * checkExtent().
 */
#include "engine/world/NavMeshSurface.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

void NavMeshSurface::describe(Fields& f) {
    f.field("area", area);
    f.field("size", size);
    f.field("height", height);
}

void NavMeshSurface::worldCorners(glm::vec3 out[4]) const {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // The corners run round the edge in order, size.y lying along z: size (4, 2) and height 1 give
    // (-2, 1, -1), (2, 1, -1), (2, 1, 1), (-2, 1, 1).
    const glm::vec3 local[4] = {{-hx, height, -hz}, {hx, height, -hz}, {hx, height, hz}, {-hx, height, hz}};
    for (int i = 0; i < 4; ++i) out[i] = node()->transformPoint(local[i]);
}

namespace {

// The index of the scene's top-level node that holds `node`, or -1.
int topLevelIndex(const Node& node) {
    const Node* top = &node;
    while (top->parent()) top = top->parent();
    const auto& roots = node.scene()->rootNodes();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == top) return static_cast<int>(i);
    return -1;
}

}  // namespace

void NavMeshSurface::checkExtent(const glm::vec3 corners[4]) const {
    for (int i = 0; i < 4; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            const float v = corners[i][axis];
            // A coordinate of exactly MAX_EXTENT passes on either side of the origin; the first
            // one that fails is the one reported.
            if (std::isfinite(v) && std::fabs(v) <= MAX_EXTENT) continue;
            throw NavMeshExtentError(
                topLevelIndex(*node()),
                fmt::format("the walkable surface of \"{}\" reaches {} {:g}, beyond the {:g} "
                            "from the origin a navigation mesh can tile",
                            node()->name(), "xyz"[axis], v, MAX_EXTENT));
        }
    }
}

}  // namespace Engine
