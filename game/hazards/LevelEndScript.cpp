#include "game/hazards/LevelEndScript.h"

namespace {
// The course ends this far before the level end object.
constexpr float LEVEL_END_OFFSET = 30.0f;
constexpr int LAST_STEPPED_MULTIPLIER = 14;
constexpr int FARTHEST_MULTIPLIER = 20;
}  // namespace

glm::vec3 LevelEndScript::getLevelEndPosition() const {
    return node()->position() - glm::vec3(0.0f, 0.0f, LEVEL_END_OFFSET);
}

int LevelEndScript::getMultiplier(float playerZ) const {
    const float firstBandStart = node()->position().z - LEVEL_END_OFFSET + BIG_MULTIPLIER_SIZE;
    if (playerZ <= firstBandStart) return 1;
    // Each band includes its far edge.
    for (int i = 2; i <= LAST_STEPPED_MULTIPLIER; ++i)
        if (playerZ <= firstBandStart + MULTIPLIER_SIZE * static_cast<float>(i - 1)) return i;
    return FARTHEST_MULTIPLIER;
}
