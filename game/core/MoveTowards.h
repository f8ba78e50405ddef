#pragma once

#include <glm/glm.hpp>

#include <cmath>

// A point moved from `current` toward `target` by at most `maxDistanceDelta`,
// landing exactly on the target once it is within one step (no overshoot).
// A negative delta moves away from the target.
inline glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 toTarget = target - current;
    const float squaredDistance = glm::dot(toTarget, toTarget);
    if (squaredDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    const float distance = std::sqrt(squaredDistance);
    return current + toTarget / distance * maxDistanceDelta;
}
