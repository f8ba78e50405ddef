#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <stdexcept>
#include <string>

namespace Engine {

// A walkable surface beyond what a navigation mesh can tile: the level that
// holds it cannot be played. `topNode` is the index of the scene's top-level
// node it belongs to (-1 when unknown).
class NavMeshExtentError : public std::runtime_error {
public:
    NavMeshExtentError(int topNode, const std::string& what) : std::runtime_error(what), topNode_(topNode) {}
    int topNode() const { return topNode_; }

private:
    int topNode_;
};

// A walkable rectangle on its node: the top face of a platform or bridge,
// size.x across and size.y along the node's local z, `height` above the
// node's origin. The node's rotation tilts it (sloped bridges). The scene's
// navigation mesh is built from these when the scene loads.
class NavMeshSurface final : public Component {
public:
    int area = 0;
    glm::vec2 size{1.0f, 1.0f};
    float height = 0.0f;

    // How far from the world's origin a surface may reach, on every axis: the
    // mesh is tiled in 16-bit cells of at most a few units there.
    static constexpr float MAX_EXTENT = 100000.0f;

    void describe(Fields& fields) override;
    // The four corners in world space.
    void worldCorners(glm::vec3 out[4]) const;
    // Throws NavMeshExtentError when a corner lies beyond MAX_EXTENT (or is not a number).
    void checkExtent(const glm::vec3 corners[4]) const;
};

}  // namespace Engine
