#include "game/balloons/PlayerBalloonsMovement.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameConstants.h"
#include "game/core/MoveTowards.h"
#include "game/core/Player.h"
#include "game/player/PlayerManagerScript.h"

namespace Skyling::PlayerBalloons {

namespace {
// Below this a travelling balloon counts as arrived.
constexpr float ARRIVAL_DISTANCE = 0.001f;
// A quarter turn back about the slot's own x, worked out once.
const glm::quat TIP = Engine::Node::axisTurn(glm::vec3(1.0f, 0.0f, 0.0f), -90.0f);
}  // namespace

PlayerBalloonsMovement::PlayerBalloonsMovement(PlayerNS::PlayerManagerScript* playerManager_,
                                               PlayerBalloonsManagerScript* balloonsManager_)
    : playerManager(playerManager_), balloonsManager(balloonsManager_) {}

void PlayerBalloonsMovement::updateBalloonsMovement() {
    const glm::vec3 hand = playerManager->getPlayerHandPosition();
    const glm::vec3 anchor(hand.x, hand.y + static_cast<float>(GameConstants::BALLOONS_Y_OFFSET), hand.z);
    const float dt = Engine::Time::deltaTime();
    trailHelper.trackPosition(hand.x, dt);

    // The manager's node sits at the origin, so a slot's local position is
    // also its world position.
    for (BalloonParentScript* slot : balloonsManager->balloonParentScripts) {
        Engine::Node* slotNode = slot->node();
        const glm::vec3 slotPosition = anchor + slot->calculatedPosition;
        slotNode->setLocalPosition(slotPosition);
        // Forward at the hand, then tipped so that local -y hangs toward it.
        slotNode->lookAt(hand);
        slotNode->turn(TIP);

        if (slot->status == BalloonParentStatus::Empty) continue;
        BalloonScript* balloon = slot->balloonScript.get();
        if (!balloon) {
            // Its balloon was destroyed without leaving the slot: free the
            // slot and stop counting the balloon.
            if (slot->status == BalloonParentStatus::Occupied && balloonsManager->player)
                balloonsManager->player->collectedBalloons -= 1;
            slot->status = BalloonParentStatus::Empty;
            continue;
        }

        if (slot->status == BalloonParentStatus::Collecting) {
            Engine::Node* balloonNode = balloon->node();
            const glm::vec3 next = moveTowards(balloonNode->position(), slotPosition,
                                               GameConstants::BALLOON_COLLECTING_SPEED * dt);
            balloonNode->setPosition(next);
            if (glm::distance(next, slotPosition) < ARRIVAL_DISTANCE) {
                balloonsManager->finishCollectingBalloon(slot);
                balloon->startOscilate();
            }
        }

        if ((slot->status == BalloonParentStatus::Collecting ||
             slot->status == BalloonParentStatus::Occupied) &&
            balloon->status != BalloonStatus::Popping)
            balloon->drawLine(hand);
    }
}

}  // namespace Skyling::PlayerBalloons
