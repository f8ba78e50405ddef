/*
 * Lists the slot offsets as horizontal rings stacked 0.7 apart, from y 0 to 3.5. Each fillCircle()
 * call appends one ring to the shared vector, so the order of calls is the order in which slots
 * are filled. The ring counts must add up to the 62 reserved: 4 + 8 + 13 + 19 + 13 + 5.
 */
#include "game/balloons/PlayerBalloonsPositionsGenerator.h"

#include <cmath>

namespace Skyling::PlayerBalloons {

std::vector<glm::vec3> PlayerBalloonsPositionsGenerator::generateBalloonPositions() {
    std::vector<glm::vec3> positions;
    positions.reserve(62);
    // Six layers from the hand up; inner rings before outer rings, so the
    // cluster fills from the bottom and from the middle outwards.
    fillCircle(0.5f, 4, 0.0f, 0.0f, positions);
    // Radius 0 with one balloon gives the layer's centre slot.
    fillCircle(0.0f, 1, 0.7f, 0.0f, positions);
    fillCircle(0.8f, 7, 0.7f, 0.0f, positions);
    fillCircle(0.42f, 3, 1.4f, -15.0f, positions);
    fillCircle(1.1f, 10, 1.4f, 0.0f, positions);
    fillCircle(0.0f, 1, 2.1f, 0.0f, positions);
    fillCircle(0.71f, 6, 2.1f, -15.0f, positions);
    fillCircle(1.4f, 12, 2.1f, 5.0f, positions);
    fillCircle(0.42f, 3, 2.8f, -15.0f, positions);
    fillCircle(1.1f, 10, 2.8f, 0.0f, positions);
    fillCircle(0.6f, 5, 3.5f, 22.0f, positions);
    return positions;
}

void PlayerBalloonsPositionsGenerator::fillCircle(float radius, int balloons, float circleY,
                                                  float offsetAngle, std::vector<glm::vec3>& position) {
    if (balloons < 1) return;
    const float step = 6.2831855f / static_cast<float>(balloons);
    for (int i = 0; i < balloons; ++i) {
        // Converts the offset from degrees to radians. With 4 balloons, radius 0.5 and no offset,
        // the points fall on +x, +z, -x and -z.
        const float a = offsetAngle * 0.017453292f + step * static_cast<float>(i);
        position.emplace_back(std::cos(a) * radius, circleY, std::sin(a) * radius);
    }
}

}  // namespace Skyling::PlayerBalloons
