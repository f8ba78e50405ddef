#include "game/player/PlayerInputManager.h"

#include "engine/world/Navigation.h"
#include "game/core/GameConstants.h"
#include "game/core/Player.h"
#include "game/player/PlayerManagerScript.h"

namespace Skyling::PlayerNS {

using GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouch;
using GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouchPhase;

PlayerInputManager::PlayerInputManager(Model::Player* player, PlayerManagerScript* playerScript)
    : player(player), playerScript(playerScript) {}

void PlayerInputManager::updatePlayerInput(const LeftRightTouch& touchInput) {
    if (!touchInput.inputTouch) return;

    switch (touchInput.leftRightTouchPhase) {
        case LeftRightTouchPhase::Begin:
            // Only the change from here on moves: where the finger lands does not matter.
            lastWidthPercentage = touchInput.widthPercentage;
            return;
        case LeftRightTouchPhase::Move:
        case LeftRightTouchPhase::End:
            break;
        case LeftRightTouchPhase::NoTouch:
            return;
    }

    const float dx =
        ((touchInput.widthPercentage - lastWidthPercentage) * GameConstants::TOUCH_INPUT_WORLD_MAPPING) /
        100.0f;
    const glm::vec3 position = playerScript->getPlayerPosition();
    const glm::vec3 candidate(position.x + dx, position.y, position.z);

    if (player->isGrounded && player->platformType == Model::PlatformType::Platform) {
        // On a platform the mesh keeps the character on the path: a step too far
        // off is dropped, one just past the edge is pulled back onto it.
        Engine::NavMeshHit hit;
        if (Engine::Navigation::samplePosition(candidate, GameConstants::NAV_MESH_MAX_DISTANCE,
                                               Engine::Navigation::ALL_AREAS, hit))
            playerScript->setPlayerPosition(glm::vec3(hit.position.x, candidate.y, candidate.z));
    } else {
        playerScript->setPlayerPosition(candidate);
    }
    // Also when the step was dropped: that part of the drag is lost.
    lastWidthPercentage = touchInput.widthPercentage;
}

}  // namespace Skyling::PlayerNS
