#pragma once

#include <cstdint>

#include "game/core/PlatformType.h"

namespace Skyling::Model {

// What happens to the character during one level.
struct Player {
    bool isGrounded = true;
    PlatformType platformType = PlatformType::Platform;
    int32_t collectedBalloons = 0;
    int32_t collectedGems = 0;
    int32_t levelEndMultiplier = 0;
    float distanceTravelledPercentage = 0.0f;  // 0..100
};

}  // namespace Skyling::Model
