/*
 * A balloon's stages from pick-up to removal, kept separately from its slot's own status.
 */
#pragma once

#include <cstdint>

namespace Skyling::PlayerBalloons {

enum class BalloonStatus : int32_t {
    Initial = 0,
    Targeted = 1,
    Popping = 2,
    Collecting = 3,
    Collected = 4,
    Removed = 5
};

}  // namespace Skyling::PlayerBalloons
