/*
 * Fills one row with fans from five lane flags and, when the row is activated, takes a single
 * balloon from the player. The two halves share nothing but the row's node, which is the parent of
 * both the fans and the taken balloon.
 */
#include "game/hazards/FansLineScript.h"

#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"

namespace {
// Lanes are 1.2 apart and centred on 0. Flag fk uses entry k - 1, so f1 gives -2.4 and f4 gives
// 1.2.
constexpr float LANE_X[5] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
}

void FansLineScript::describe(Engine::Fields& fields) {
    fields.field("fanTemplate", fanTemplate);
}

void FansLineScript::createFans(const FanLineConfig& fanLineConfig) {
    const bool lanes[5] = {fanLineConfig.f1, fanLineConfig.f2, fanLineConfig.f3, fanLineConfig.f4,
                           fanLineConfig.f5};
    for (int k = 0; k < 5; ++k)
        if (lanes[k]) createFan({LANE_X[k], 0.0f, 0.0f}, fanTemplate, node());
}

void FansLineScript::createFan(const glm::vec3& localPosition, const Engine::TemplateRef& fanTemplateRef,
                               Engine::Node* parent) {
    // Tested for each fan, so three set lanes without a template log three errors.
    if (!fanTemplateRef) {
        Engine::Log::error("Fans row \"" + node()->name() + "\": fanTemplate is not set");
        return;
    }
    Engine::Node* fan = Engine::instantiate(fanTemplateRef, parent);
    fan->setLocalPosition(localPosition);
}

void FansLineScript::activateEnemy(Skyling::PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager) {
    // One balloon per row and level, however often it is touched.
    if (activated) return;
    // Set before the checks below, so a call with no manager or no balloon to give also uses up
    // the row's one turn.
    activated = true;
    if (!balloonsManager) return;

    Skyling::PlayerBalloons::BalloonScript* balloon = balloonsManager->getRandomTargetBalloon();
    if (!balloon) return;
    // Parented to the row, it stops following the character as it rises.
    balloonsManager->removeBalloonFromParent(balloon, node());
    balloon->flyAway();
}
