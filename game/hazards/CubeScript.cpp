#include "game/hazards/CubeScript.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/core/GameConstants.h"

void CubeScript::describe(Engine::Fields& fields) {
    fields.component("animator", animator);
}

void CubeScript::shootThenSelfDestruct() {
    if (animator) animator->setTrigger(GameConstants::SHOOT_ANIMATION_PARAM_NAME);
    selfDestructDelayed(SHOOT_ANIMATIO_DURATION);
}

void CubeScript::selfDestructDelayed(float seconds) {
    // Hosted by the cube itself: if the cube goes first, nothing is left to do.
    after(seconds, [this] { scene()->destroy(node()); });
}
