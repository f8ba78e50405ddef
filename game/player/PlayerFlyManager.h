#pragma once

namespace Skyling::Model {
struct Player;
}

namespace Skyling::PlayerNS {

class PlayerManagerScript;

// The fall while no mesh is under the character, capped by the balloon count.
class PlayerFlyManager {
public:
    PlayerFlyManager(Model::Player* player, PlayerManagerScript* playerScript);
    void updatePlayerFly();
    void resetFall();

    Model::Player* player;
    PlayerManagerScript* playerScript;
    float currentSpeed = 0.0f;
    float maxSpeed = 0.0f;
};

}  // namespace Skyling::PlayerNS
