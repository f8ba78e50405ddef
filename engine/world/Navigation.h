#pragma once

#include "engine/nav/NavMeshHit.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine {

// The loaded scene's navigation mesh.
class Navigation {
public:
    static constexpr uint32_t ALL_AREAS = 0xFFFFFFFFu;
    // Nearest mesh point within maxDistance among the areas in areaMask.
    static bool samplePosition(const glm::vec3& point, float maxDistance, uint32_t areaMask, NavMeshHit& hit);
};

}  // namespace Engine
