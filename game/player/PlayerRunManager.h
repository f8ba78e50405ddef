#pragma once

namespace Skyling::Model {
struct Player;
}

namespace Skyling::PlayerNS {

class PlayerManagerScript;

// Forward run on the navigation mesh; decides isGrounded and platformType.
class PlayerRunManager {
public:
    PlayerRunManager(Model::Player* player, PlayerManagerScript* playerScript);
    void updatePlayerRun();

    Model::Player* player;
    PlayerManagerScript* playerScript;
};

}  // namespace Skyling::PlayerNS
