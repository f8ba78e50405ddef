#include "game/player/PlayerRunManager.h"

#include "engine/core/Time.h"
#include "engine/world/Navigation.h"
#include "game/core/GameConstants.h"
#include "game/core/Player.h"
#include "game/player/PlayerManagerScript.h"

namespace Skyling::PlayerNS {

PlayerRunManager::PlayerRunManager(Model::Player* player, PlayerManagerScript* playerScript)
    : player(player), playerScript(playerScript) {}

void PlayerRunManager::updatePlayerRun() {
    const glm::vec3 position = playerScript->getPlayerPosition();
    const glm::vec3 candidate =
        position + glm::vec3(0.0f, 0.0f, 1.0f) * Engine::Time::deltaTime() * GameConstants::PLAYER_RUN_SPEED;

    Engine::NavMeshHit hit;
    if (Engine::Navigation::samplePosition(candidate, GameConstants::NAV_MESH_MAX_DISTANCE,
                                           Engine::Navigation::ALL_AREAS, hit)) {
        player->platformType = hit.mask == static_cast<uint32_t>(GameConstants::NAV_MESH_BRIDGE_MASK)
                                   ? Model::PlatformType::Bridge
                                   : Model::PlatformType::Platform;
        // isGrounded is still last frame's: running on a platform keeps its height,
        // landing and bridges snap onto the mesh (keeping the sideways position).
        if (player->isGrounded && player->platformType == Model::PlatformType::Platform)
            playerScript->setPlayerPosition(candidate);
        else
            playerScript->setPlayerPosition(glm::vec3(candidate.x, hit.position.y, hit.position.z));
        player->isGrounded = true;
    } else {
        // Off the mesh it keeps running forward in the air.
        playerScript->setPlayerPosition(candidate);
        player->isGrounded = false;
    }
}

}  // namespace Skyling::PlayerNS
