/*
 * Moves a fired arrow towards its target's latest position each frame, then pops the balloon and
 * destroys the arrow on arrival. fireArrow sets the target and takes the first step; update
 * repeats it while fired_ is set.
 */
#include "game/hazards/ArrowScript.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameConstants.h"
#include "game/core/MoveTowards.h"

namespace {
constexpr float HIT_DISTANCE = 0.2f;
}

using Skyling::PlayerBalloons::BalloonScript;
using Skyling::PlayerBalloons::PlayerBalloonsManagerScript;

void ArrowScript::fireArrow(BalloonScript* target, PlayerBalloonsManagerScript* manager) {
    targetBalloon = target;
    balloonsManager = manager;
    if (target) lastTargetPosition = target->node()->position();
    fired_ = true;
    // Steps at once, so an arrow starting within HIT_DISTANCE pops its balloon and is destroyed
    // inside this call.
    updatePostion();
}

void ArrowScript::update() {
    if (fired_) updatePostion();
}

void ArrowScript::updatePostion() {
    // A balloon popped or destroyed by something else leaves its last
    // position behind: the arrow flies there and vanishes.
    BalloonScript* target = targetBalloon.get();
    if (target && target->node()->isDestroyed()) target = nullptr;
    if (target) lastTargetPosition = target->node()->position();

    Engine::Node* self = node();
    const glm::vec3 position = moveTowards(self->position(), lastTargetPosition,
                                           GameConstants::SHOOTING_ARROW_SPEED * Engine::Time::deltaTime());
    self->setPosition(position);
    self->lookAt(lastTargetPosition);

    if (glm::distance(position, lastTargetPosition) < HIT_DISTANCE) {
        if (target && balloonsManager) balloonsManager->popBalloon(target);
        // Cleared so that a later update cannot step or pop again after arrival.
        fired_ = false;
        scene()->destroy(self);
    }
}
