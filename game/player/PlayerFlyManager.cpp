#include "game/player/PlayerFlyManager.h"

#include "engine/core/Time.h"
#include "game/core/GameConstants.h"
#include "game/core/Player.h"
#include "game/player/PlayerManagerScript.h"

#include <algorithm>

namespace Skyling::PlayerNS {

PlayerFlyManager::PlayerFlyManager(Model::Player* player, PlayerManagerScript* playerScript)
    : player(player), playerScript(playerScript) {}

void PlayerFlyManager::updatePlayerFly() {
    if (player->isGrounded) {
        currentSpeed = 0.0f;
        return;
    }

    // The cap applies to the whole count; balloons beyond it slow nothing further.
    const int32_t balloons =
        std::min(player->collectedBalloons, static_cast<int32_t>(GameConstants::BALLOONS_MULTIPLE_MAX));
    maxSpeed =
        GameConstants::MAX_FALL_SPEED - static_cast<float>(balloons) * GameConstants::FALL_SPEED_MULTIPLE;

    // Recomputed every frame, so a balloon gained in the air drops the speed to the new cap at once.
    currentSpeed += Engine::Time::deltaTime() * GameConstants::FALL_ACCELERATION;
    if (currentSpeed > maxSpeed) currentSpeed = maxSpeed;

    glm::vec3 position = playerScript->getPlayerPosition();
    position.y -= Engine::Time::deltaTime() * currentSpeed;
    playerScript->setPlayerPosition(position);
}

void PlayerFlyManager::resetFall() {
    currentSpeed = 0.0f;
}

}  // namespace Skyling::PlayerNS
