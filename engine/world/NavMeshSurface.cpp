#include "engine/world/NavMeshSurface.h"

#include "engine/scene/Fields.h"

namespace Engine {

void NavMeshSurface::describe(Fields& f) {
    f.field("area", area);
    f.field("size", size);
    f.field("height", height);
}

void NavMeshSurface::worldCorners(glm::vec3 out[4]) const {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    const glm::vec3 local[4] = {{-hx, height, -hz}, {hx, height, -hz}, {hx, height, hz}, {-hx, height, hz}};
    for (int i = 0; i < 4; ++i) out[i] = node()->transformPoint(local[i]);
}

}  // namespace Engine
