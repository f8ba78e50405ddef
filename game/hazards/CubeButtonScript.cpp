/*
 * Passes a press on to the wall together with the button's lane number; the wall calls
 * playPushAnimation back only if this press fires it, so pressing a button of a spent wall shows
 * no animation.
 */
#include "game/hazards/CubeButtonScript.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "game/core/GameConstants.h"
#include "game/hazards/CubesEnemyScript.h"

void CubeButtonScript::describe(Engine::Fields& fields) {
    fields.component("pushButtonAnimator", pushButtonAnimator);
}

void CubeButtonScript::activateEnemy(
    Skyling::PlayerBalloons::PlayerBalloonsManagerScript* playerBalloonsManager) {
    // A button placed without its wall has nothing to fire.
    if (cubesEnemyScript) cubesEnemyScript->activateEnemy(lineNumber, playerBalloonsManager, this);
}

void CubeButtonScript::playPushAnimation() {
    if (pushButtonAnimator) pushButtonAnimator->setTrigger(GameConstants::PUSH_BUTTON_ANIMATION_PARAM_NAME);
}
