#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

#include <string>

// A piece of the path: a platform (navigation area 0) or a bridge (area 3),
// its top face at the node's origin, `size` = width (x), thickness (y) and
// length (z). It builds its walkable surface, its look and, for platforms,
// the wall colliders under the top edge that fail a character who comes in
// too low.
class PlatformScript : public Engine::Behaviour {
public:
    static constexpr float WALL_TOP_BELOW_SURFACE = 0.2f;
    static constexpr float WALL_THICKNESS = 0.3f;

    glm::vec3 size{6.0f, 1.0f, 20.0f};
    bool bridge = false;
    bool frontWall = true;
    bool sideWalls = true;
    Engine::Color32 color{236, 224, 206, 255};
    // The look's MeshRenderer finish; "auto" is tiles on a platform, planks on a bridge.
    std::string finish = "auto";

    void describe(Engine::Fields& fields) override;
    void awake() override;

private:
    void addWalls();
    void addWall(const char* name, const glm::vec3& center, const glm::vec3& wallSize);
};
