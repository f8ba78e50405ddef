#pragma once

#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

// The end of the course and, behind it, the run-out of multiplier bands.
class LevelEndScript : public Engine::Behaviour {
public:
    static constexpr float BIG_MULTIPLIER_SIZE = 16.0f;
    static constexpr float MULTIPLIER_SIZE = 2.0f;

    glm::vec3 getLevelEndPosition() const;
    int getMultiplier(float playerZ) const;
};
