#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Skyling::PlayerBalloons {

// The 62 slot offsets of the cluster: six layers of concentric rings.
class PlayerBalloonsPositionsGenerator {
public:
    static constexpr float BALLOON_SIZE = 0.7f;
    static constexpr float BALLOON_SPACE = 0.0f;
    static constexpr float VERTICAL_SPACE = 0.7f;

    static std::vector<glm::vec3> generateBalloonPositions();
    static void fillCircle(float radius, int balloons, float circleY, float offsetAngle,
                           std::vector<glm::vec3>& position);
};

}  // namespace Skyling::PlayerBalloons
