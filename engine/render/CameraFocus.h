#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

// What the cameras must keep in sight (the character): a mesh on one of a
// camera's see-through layers that stands between that camera and the focus
// is drawn faded, so nothing hides it.
class CameraFocus final : public Component {
public:
    glm::vec3 offset{0.0f, 1.0f, 0.0f};  // from the node, in world units
    float radius = 0.45f;                // of the part that must be seen

    ~CameraFocus() override;
    const char* typeName() const override { return "CameraFocus"; }
    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

    glm::vec3 worldPoint() const;
    // Every enabled focus, in enabling order.
    static const std::vector<CameraFocus*>& all();
};

}  // namespace Engine
