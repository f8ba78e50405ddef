/*
 * Runs a single balloon from its sway to its end. Two flags drive update(): one sways the balloon
 * about its start position, the other carries it upwards until it is close enough to its target to
 * be destroyed. Other code switches between them through startOscilate(), stopOscilate() and
 * flyAway(). Spike contacts are passed to the player's callback, which decides what follows.
 */
#include "game/balloons/BalloonScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "game/core/GameConstants.h"
#include "game/core/Helper.h"
#include "game/core/MoveTowards.h"
#include "game/player/PlayerCollisionCallback.h"

#include <cmath>

namespace Skyling::PlayerBalloons {

BalloonScript::BalloonScript() : currentFlySpeed(GameConstants::BALLOON_START_SUCK_SPEED) {}

void BalloonScript::describe(Engine::Fields& fields) {
    fields.component("balloonLineRenderer", balloonLineRenderer);
    fields.component("explodeParticleSystem", explodeParticleSystem);
    fields.component("explodeAnimator", explodeAnimator);
}

void BalloonScript::awake() {
    // Each balloon draws its own sway once, so that neighbours do not move in step.
    delta = Engine::Random::range(0.0f, 0.15f);
    speed = Engine::Random::range(1.0f, 4.0f);
}

void BalloonScript::update() {
    if (oscilate) {
        const float t = static_cast<float>(Engine::Time::time());
        // Rewrites the whole local position from startPosition, so that must be set before the
        // sway begins. With x at 2 and delta 0.1, the balloon stays between 1.9 and 2.1.
        node()->setLocalPosition(
            {startPosition.x + delta * std::sin(t * speed), startPosition.y, startPosition.z});
    }
    if (flyAwayFlag) {
        const float dt = Engine::Time::deltaTime();
        // The speed rises before the move.
        currentFlySpeed += GameConstants::BALLOON_SUCK_ACCELARATION * dt;
        const glm::vec3 next = moveTowards(node()->position(), flyAwayPosition, currentFlySpeed * dt);
        node()->setPosition(next);
        if (glm::distance(next, flyAwayPosition) < 0.2f) {
            // Cleared before the destroy call, so another update could not ask for it a second
            // time.
            flyAwayFlag = false;
            destroyBalloon();
        }
    }
}

void BalloonScript::onTriggerEnter(Engine::Collider& other) {
    if (!other.node() || other.node()->layer() != GameConstants::SPIKE_ENEMY_LAYER) return;
    Helper::Log("SPIKE");
    // With no callback set, the contact is logged and goes no further.
    if (playerCollisionCallback) playerCollisionCallback->handleSpikeEnemyTrigger(this);
}

void BalloonScript::drawLine(const glm::vec3& toPosition) {
    if (!balloonLineRenderer) return;
    balloonLineRenderer->setWidth(GameConstants::BALLOON_LINE_WIDTH, GameConstants::BALLOON_LINE_WIDTH);
    balloonLineRenderer->setPositionCount(2);
    // Takes the balloon's position at the time of the call, so a moving balloon needs a new call
    // to keep its string attached.
    balloonLineRenderer->setPosition(0, node()->position());
    balloonLineRenderer->setPosition(1, toPosition);
}

void BalloonScript::deleteLine() {
    // A line of no points draws nothing; drawLine() sets the count back to two.
    if (balloonLineRenderer) balloonLineRenderer->setPositionCount(0);
}

void BalloonScript::startOscilate() {
    oscilate = true;
}

void BalloonScript::stopOscilate() {
    oscilate = false;
}

void BalloonScript::playPopAnimations() {
    if (explodeParticleSystem) explodeParticleSystem->play();
    if (explodeAnimator) explodeAnimator->setTrigger(GameConstants::BALLOON_EXPLODE_ANIMATION_PARAM_NAME);
}

void BalloonScript::flyAway() {
    // The sway must end first, or update() would keep pulling the balloon back to its start
    // position.
    oscilate = false;
    deleteLine();
    // The target is fixed in world space at this moment: a balloon at y 2 heads for y 32.
    flyAwayPosition = node()->position() + glm::vec3(0.0f, FLY_POSITION_ABOVE, 0.0f);
    flyAwayFlag = true;
}

void BalloonScript::destroyBalloon() {
    // Destroys the node, and with it the other components there, not just this script.
    if (scene()) scene()->destroy(node());
}

void BalloonScript::setPlayerCollisionCallback(PlayerNS::PlayerCollisionCallback* callback) {
    playerCollisionCallback = callback;
}

}  // namespace Skyling::PlayerBalloons
