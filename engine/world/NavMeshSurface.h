#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {

// A walkable rectangle on its node: the top face of a platform or bridge,
// size.x across and size.y along the node's local z, `height` above the
// node's origin. The node's rotation tilts it (sloped bridges). The scene's
// navigation mesh is built from these when the scene loads.
class NavMeshSurface final : public Component {
public:
    int area = 0;
    glm::vec2 size{1.0f, 1.0f};
    float height = 0.0f;

    void describe(Fields& fields) override;
    // The four corners in world space.
    void worldCorners(glm::vec3 out[4]) const;
};

}  // namespace Engine
