#pragma once

#include "game/framework/input/LeftRightTouch.h"

namespace Skyling::Model {
struct Player;
}

namespace Skyling::PlayerNS {

class PlayerManagerScript;

// Horizontal drags to sideways movement; only the change since the last frame moves.
class PlayerInputManager {
public:
    PlayerInputManager(Model::Player* player, PlayerManagerScript* playerScript);
    void updatePlayerInput(const GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouch& touchInput);

    Model::Player* player;
    PlayerManagerScript* playerScript;
    float lastWidthPercentage = 0.0f;
};

}  // namespace Skyling::PlayerNS
