/*
 * Defines the states of a balloon slot, zero being the empty one.
 */
#pragma once

#include <cstdint>

namespace Skyling::PlayerBalloons {

enum class BalloonParentStatus : int32_t { Empty = 0, Collecting = 1, Occupied = 2 };

}  // namespace Skyling::PlayerBalloons
