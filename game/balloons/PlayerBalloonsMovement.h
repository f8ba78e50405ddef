#pragma once

#include "game/balloons/TrailHelper.h"

namespace Skyling::PlayerNS {
class PlayerManagerScript;
}

namespace Skyling::PlayerBalloons {

class PlayerBalloonsManagerScript;

// Carries every slot with the hand, turns each toward it, flies collected
// balloons in and redraws the strings. Allocates nothing per step.
class PlayerBalloonsMovement {
public:
    PlayerBalloonsMovement(PlayerNS::PlayerManagerScript* playerManager,
                           PlayerBalloonsManagerScript* balloonsManager);
    void updateBalloonsMovement();

    PlayerNS::PlayerManagerScript* playerManager;
    PlayerBalloonsManagerScript* balloonsManager;
    TrailHelper trailHelper;
};

}  // namespace Skyling::PlayerBalloons
