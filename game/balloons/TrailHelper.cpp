#include "game/balloons/TrailHelper.h"

#include <cstddef>

namespace Skyling::PlayerBalloons {

// Room for one entry past the limit, so tracking never allocates.
TrailHelper::TrailHelper() {
    trail.reserve(MAX_TRAIL + 1);
    distance.reserve(MAX_TRAIL + 1);
}

void TrailHelper::trackPosition(float position, float deltaTime) {
    trail.push_back(position);
    distance.push_back(deltaTime * SPEED);
    if (static_cast<int>(trail.size()) > MAX_TRAIL) {
        trail.erase(trail.begin());
        distance.erase(distance.begin());
    }
}

float TrailHelper::getTrailPosition(float wantedDistance) const {
    if (trail.size() < 2) return 0.0f;
    float covered = 0.0f;
    // The oldest entry only anchors the history; its step is not counted.
    for (std::size_t i = trail.size() - 1; i >= 1; --i) {
        covered += distance[i];
        if (covered >= wantedDistance) return trail[i];
    }
    return 0.0f;
}

}  // namespace Skyling::PlayerBalloons
