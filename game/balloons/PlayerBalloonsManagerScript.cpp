/*
 * Runs the slot cluster through a level: it creates one node per generated offset, seats the
 * starting balloons, then moves balloons in and out of slots. A pick-up first reserves a slot;
 * PlayerBalloonsMovement flies the balloon in and calls back here on arrival to attach and count
 * it. Slot and balloon point at each other, so attaching and detaching update both sides together.
 * Popping and flying away are delayed steps that go through removeBalloonFromParent(), which frees
 * the slot.
 */
#include "game/balloons/PlayerBalloonsManagerScript.h"

#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsMovement.h"
#include "game/balloons/PlayerBalloonsPositionsGenerator.h"
#include "game/core/GameConstants.h"
#include "game/core/Helper.h"
#include "game/core/Player.h"

#include <stdexcept>
#include <string>

namespace Skyling::PlayerBalloons {

PlayerBalloonsManagerScript::PlayerBalloonsManagerScript() = default;
PlayerBalloonsManagerScript::~PlayerBalloonsManagerScript() = default;

void PlayerBalloonsManagerScript::describe(Engine::Fields& fields) {
    fields.field("playerBalloonPlaceholderTemplate", playerBalloonPlaceholderTemplate);
}

// Throws before changing a member if the placeholder template is unset. Slots are appended in
// generator order, which later decides which one is filled first.
void PlayerBalloonsManagerScript::onLevelInit(Model::Player* player_,
                                              PlayerNS::PlayerManagerScript* playerManager,
                                              PlayerNS::PlayerCollisionCallback* playerCollisionCallback_,
                                              BalloonsFactoryScript* balloonsFactoryScript_) {
    if (!playerBalloonPlaceholderTemplate)
        throw std::logic_error("PlayerBalloonsManagerScript on node '" + node()->name() +
                               "': playerBalloonPlaceholderTemplate is not set");
    player = player_;
    playerCollisionCallback = playerCollisionCallback_;
    balloonsFactoryScript = balloonsFactoryScript_;
    // Must exist before the first updateBalloonsMovement() below, which does nothing without it.
    // It keeps a raw pointer back to this manager, which owns it.
    balloonsMovement = std::make_unique<PlayerBalloonsMovement>(playerManager, this);

    const std::vector<glm::vec3> positions = PlayerBalloonsPositionsGenerator::generateBalloonPositions();
    Helper::Log("Balloons total: " + std::to_string(positions.size()));

    balloonParentScripts.reserve(balloonParentScripts.size() + positions.size());
    for (const glm::vec3& offset : positions) {
        Engine::Node* slotNode = Engine::instantiate(playerBalloonPlaceholderTemplate, node());
        slotNode->setPosition(glm::vec3(0.0f));
        slotNode->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto* slot = slotNode->getComponent<BalloonParentScript>();
        if (!slot)
            throw std::logic_error("PlayerBalloonsManagerScript on node '" + node()->name() +
                                   "': template '" + playerBalloonPlaceholderTemplate.name +
                                   "' has no BalloonParentScript");
        slot->calculatedPosition = offset;
        slot->status = BalloonParentStatus::Empty;
        balloonParentScripts.push_back(slot);
    }

    // Every slot stands above the hand before the first balloons go in.
    updateBalloonsMovement();

    // A missing factory is logged, not thrown: the empty slots are already in place, so pick-ups
    // can still be collected.
    if (!balloonsFactoryScript) {
        Engine::Log::error("PlayerBalloonsManagerScript on node '" + node()->name() +
                           "': no BalloonsFactoryScript, the level starts without balloons");
        return;
    }
    // On a fresh cluster the four starting balloons take slots 0 to 3, the lowest ring. Each is
    // attached before the next lookup, otherwise getEmptyBalloonParent() would return the same
    // slot again.
    for (int i = 0; i < GameConstants::BALLOONS_START_DEFAULT; ++i) {
        BalloonParentScript* slot = getEmptyBalloonParent();
        if (!slot) break;
        BalloonScript* balloon = balloonsFactoryScript->createRandomBalloon(slot->node(), glm::vec3(0.0f));
        balloon->setPlayerCollisionCallback(playerCollisionCallback);
        addBalloonToParent(slot, balloon);
    }
}

// Does nothing until onLevelInit() has created the movement object.
void PlayerBalloonsManagerScript::updateBalloonsMovement() {
    if (balloonsMovement) balloonsMovement->updateBalloonsMovement();
}

// Reserves a slot without attaching or counting the balloon. It keeps its present parent node
// while PlayerBalloonsMovement steps it toward the slot.
void PlayerBalloonsManagerScript::startCollectingBalloon(BalloonScript* balloonScript) {
    if (!balloonScript || balloonScript->status != BalloonStatus::Initial) return;
    BalloonParentScript* slot = getEmptyBalloonParent();
    if (!slot) return;  // the cluster is full: the pick-up stays where it is
    // Both states change at once: leaving Initial makes a second call for this balloon return
    // early, and leaving Empty keeps the slot from being offered to another.
    balloonScript->status = BalloonStatus::Collecting;
    slot->status = BalloonParentStatus::Collecting;
    slot->balloonScript = balloonScript;
    balloonScript->parentScript = slot;
    balloonScript->setPlayerCollisionCallback(playerCollisionCallback);
}

// Called by PlayerBalloonsMovement once the balloon is within 0.001 of its slot. A slot whose
// reference yields no balloon is left unchanged.
void PlayerBalloonsManagerScript::finishCollectingBalloon(BalloonParentScript* balloonParentScript) {
    if (!balloonParentScript) return;
    if (BalloonScript* balloon = balloonParentScript->balloonScript.get())
        addBalloonToParent(balloonParentScript, balloon);
}

// Final step for starting and collected balloons alike. Neither pointer may be null, and each call
// adds one to the held count, so it must run once per seated balloon.
void PlayerBalloonsManagerScript::addBalloonToParent(BalloonParentScript* balloonParentScript,
                                                     BalloonScript* balloonScript) {
    balloonParentScript->balloonScript = balloonScript;
    balloonScript->parentScript = balloonParentScript;
    Engine::Node* balloonNode = balloonScript->node();
    balloonNode->setParent(balloonParentScript->node(), true);
    // Set after setParent(), because local values are relative to the new parent. glm::quat takes
    // w first, so (1, 0, 0, 0) means no rotation.
    balloonNode->setLocalPosition(glm::vec3(0.0f));
    balloonNode->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    balloonScript->status = BalloonStatus::Collected;
    balloonParentScript->status = BalloonParentStatus::Occupied;
    if (player) player->collectedBalloons += 1;
}

// Undoes addBalloonToParent(), or cancels a pick-up still in flight. A balloon without a slot is
// ignored, so a repeated call cannot lower the count twice.
void PlayerBalloonsManagerScript::removeBalloonFromParent(BalloonScript* playerBalloon,
                                                          Engine::Node* tempParent) {
    if (!playerBalloon || !playerBalloon->parentScript) return;
    BalloonParentScript* slot = playerBalloon->parentScript;
    // Only a settled balloon was counted; one still travelling was not.
    const bool wasCounted = slot->status == BalloonParentStatus::Occupied;
    // The slot pointer and wasCounted are read before this point because the lines below wipe
    // parentScript and the slot's status.
    slot->balloonScript.reset();
    playerBalloon->parentScript = nullptr;
    slot->status = BalloonParentStatus::Empty;
    playerBalloon->status = BalloonStatus::Removed;
    playerBalloon->node()->setParent(tempParent, true);
    if (wasCounted && player) player->collectedBalloons -= 1;
}

// The balloon keeps its slot and stays counted while the pop animation plays;
// destroyBalloonDelayed() ends both after 0.7 seconds.
void PlayerBalloonsManagerScript::popBalloon(BalloonScript* playerBalloon) {
    if (!playerBalloon) return;
    // Set before the line is deleted, since PlayerBalloonsMovement redraws the line of a held
    // balloon in other states. It also takes the balloon out of getTargetableBalloons().
    playerBalloon->status = BalloonStatus::Popping;
    playerBalloon->deleteLine();
    playerBalloon->playPopAnimations();
    destroyBalloonDelayed(GameConstants::POP_BALLOON_ANIMATION_LENGTH, playerBalloon);
}

BalloonScript* PlayerBalloonsManagerScript::getRandomTargetBalloon() {
    const std::vector<BalloonScript*> targetable = getTargetableBalloons();
    if (targetable.empty()) return nullptr;
    BalloonScript* target =
        targetable[static_cast<size_t>(Engine::Random::range(0, static_cast<int>(targetable.size())))];
    // Marked at once, so no balloon is handed out twice.
    target->status = BalloonStatus::Targeted;
    return target;
}

// Checks both states, because an Occupied slot may hold a balloon that is already Targeted or
// Popping.
std::vector<BalloonScript*> PlayerBalloonsManagerScript::getTargetableBalloons() const {
    std::vector<BalloonScript*> targetable;
    for (BalloonParentScript* slot : balloonParentScripts) {
        if (slot->status != BalloonParentStatus::Occupied) continue;
        BalloonScript* balloon = slot->balloonScript.get();
        if (balloon && balloon->status == BalloonStatus::Collected) targetable.push_back(balloon);
    }
    return targetable;
}

// Takes the lowest free index, so a gap near the hand is refilled before the outer and upper rings
// grow. Null means no slot is free.
BalloonParentScript* PlayerBalloonsManagerScript::getEmptyBalloonParent() const {
    // The first of getEmptyBalloonParents(), without building the list.
    for (BalloonParentScript* slot : balloonParentScripts)
        if (slot->status == BalloonParentStatus::Empty) return slot;
    return nullptr;
}

std::vector<BalloonParentScript*> PlayerBalloonsManagerScript::getEmptyBalloonParents() const {
    std::vector<BalloonParentScript*> empty;
    for (BalloonParentScript* slot : balloonParentScripts)
        if (slot->status == BalloonParentStatus::Empty) empty.push_back(slot);
    return empty;
}

// Delays accumulate so the balloons leave one after another: with random gaps of 0.05 and 0.10,
// the first three go at 0, 0.05 and 0.15 seconds.
void PlayerBalloonsManagerScript::onLevelFailed() {
    const std::vector<BalloonScript*> targetable = getTargetableBalloons();
    float delay = 0.0f;
    for (BalloonScript* balloon : targetable) {
        flyAwayDelayed(balloon, delay);
        delay += Engine::Random::range(0.04f, 0.15f);
    }
}

void PlayerBalloonsManagerScript::flyAwayDelayed(BalloonScript* balloonScript, float seconds) {
    // Held weakly, because the balloon may be destroyed during the wait.
    const Engine::WeakRef<BalloonScript> balloonRef(balloonScript);
    after(seconds, [this, balloonRef] {
        BalloonScript* balloon = balloonRef.get();
        // Skips a balloon that is gone, marked destroyed or already out of its slot, for example
        // after a pop that finished first.
        if (!balloon || balloon->node()->isDestroyed() || !balloon->parentScript) return;
        // Parented to this node, the balloon no longer follows the character.
        removeBalloonFromParent(balloon, node());
        balloon->flyAway();
    });
}

void PlayerBalloonsManagerScript::destroyBalloonDelayed(float seconds, BalloonScript* playerBalloon) {
    const Engine::WeakRef<BalloonScript> balloonRef(playerBalloon);
    after(seconds, [this, balloonRef] {
        BalloonScript* balloon = balloonRef.get();
        if (!balloon || balloon->node()->isDestroyed() || !balloon->parentScript) return;
        // Detaching comes first so that the slot and the count are settled here; otherwise
        // PlayerBalloonsMovement would have to correct both on a later step.
        removeBalloonFromParent(balloon, nullptr);
        balloon->destroyBalloon();
    });
}

}  // namespace Skyling::PlayerBalloons
