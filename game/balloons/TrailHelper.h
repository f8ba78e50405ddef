#pragma once

#include <vector>

namespace Skyling::PlayerBalloons {

// History of the hand's x, with the distance covered per entry.
class TrailHelper {
public:
    static constexpr float SPEED = 30.0f;
    static constexpr int MAX_TRAIL = 300;

    TrailHelper();
    void trackPosition(float position, float deltaTime);
    float getTrailPosition(float distance) const;

    std::vector<float> trail;
    std::vector<float> distance;
};

}  // namespace Skyling::PlayerBalloons
