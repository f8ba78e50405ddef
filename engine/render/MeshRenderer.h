#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/Component.h"

#include <array>
#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace Engine {

// A primitive shape drawn at its node, in one flat colour. offset and size
// place and scale the shape in the node's space, so one node can carry a
// shaped part without a child node. The primitives fit a unit cube centred
// on the origin (the plane lies in x-z, facing +y).
class MeshRenderer : public Component {
public:
    static constexpr std::array<std::string_view, 7> MESH_NAMES{"box",  "sphere", "cylinder", "capsule",
                                                                "cone", "gem",    "plane"};
    // Content naming another mesh is bad data; the renderer skips such a
    // renderer rather than guess.
    static bool isKnownMesh(std::string_view name);
    // "" (plain), "tiles", "planks", "bricks" or "gloss": see MeshFinish.
    static constexpr std::array<std::string_view, 5> FINISH_NAMES{"", "tiles", "planks", "bricks", "gloss"};

    std::string mesh = "box";
    std::string finish;
    Color32 color{255, 255, 255, 255};
    bool emissive = false;  // unlit: drawn at full colour
    bool castShadow = true;
    glm::vec3 offset{0.0f};
    glm::vec3 size{1.0f};

    const char* typeName() const override { return "MeshRenderer"; }
    void describe(Fields& fields) override;
    bool hasKnownMesh() const { return isKnownMesh(mesh); }
    static bool isKnownFinish(std::string_view name);
    // The finish's index in FINISH_NAMES (a MeshFinish); 0 for an unknown name.
    int finishIndex() const;
};

}  // namespace Engine
