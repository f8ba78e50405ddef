/*
 * Shows the coin total and counts it up when coins are won. refreshScore writes the stored score
 * at once, while the two start methods schedule a count that begins after a delay and is then
 * stepped by update. The flag scoreValueLerpAnimation links them: the delayed step sets it and
 * update clears it when the count is done. The model is read but not changed here.
 */
#include "game/views/ScoreViewScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Saturating.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/views/ViewArgument.h"
#include "game/views/ScoreViewData.h"

#include <charconv>
#include <string_view>

namespace Skyling::Views {

using GameFramework::Vibrations::VibrationsManager;

void ScoreViewScript::describe(Engine::Fields& f) {
    f.component("scoreText", scoreText);
    f.field("scorePosition", scorePosition);
    f.component("scoreAnimator", scoreAnimator);
}

void ScoreViewScript::refreshPresentation(
    std::shared_ptr<GameFramework::Views::UIViewData> data,
    std::shared_ptr<GameFramework::Views::UIViewCallback> /*callback*/) {
    // Kept beyond this call because refreshScore and startScoreAnimationDelayed read the score
    // from it later.
    scoreViewData =
        GameFramework::Views::viewArgument<ScoreViewData>(data, "score_view", "ScoreViewData", false);
    refreshScore();
}

void ScoreViewScript::showNumber(int value) {
    if (!scoreText) return;
    // Written every frame while counting: no allocation.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    scoreText->setText(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

// During a running count the next update writes over the number shown here.
void ScoreViewScript::refreshScore() {
    if (scoreViewData) showNumber(scoreViewData->gameModel->gameSettings.score);
}

glm::vec3 ScoreViewScript::getScorePosition() {
    // Without a marker the coins aim at the view's own node.
    if (!scorePosition) return node()->position();
    const auto* canvas = Engine::Canvas::rootCanvasOf(*scorePosition);
    const Engine::Camera* camera = canvas ? canvas->worldCamera() : nullptr;
    Engine::UiElementLayout layout;
    // Without a camera or a computed layout there is no screen point to convert, so the marker's
    // plain position has to do.
    if (!camera || !Engine::UiLayout::compute(*scorePosition, layout)) return scorePosition->position();
    const glm::vec2 screen = layout.screenCentre();
    // Turns the marker's centre on screen into a world point at the depth of the coin effect, so
    // that the coins head for a spot that appears to lie over the marker.
    return camera->screenToWorldPoint({screen.x, screen.y, GameConstants::COINS_REWARD_EFFECT_POSITION.z});
}

void ScoreViewScript::startScoreAnimationDelayed(float startDelayTime, float scoreAnimationDuration,
                                                 int rewardCoins) {
    // The score is captured before the delay, so coins credited meanwhile are not counted twice.
    // With 100 stored and 20 won the count runs from 100 to 120; read after the credit, it would
    // run from 120 to 140.
    startScoreAnimationFrom(scoreViewData ? scoreViewData->gameModel->gameSettings.score : 0, startDelayTime,
                            scoreAnimationDuration, rewardCoins);
}

void ScoreViewScript::startScoreAnimationFrom(int startValue, float startDelayTime,
                                              float scoreAnimationDuration, int rewardCoins) {
    // Hosted by this view: a view deactivated during the wait never starts the count.
    after(startDelayTime, [this, startValue, scoreAnimationDuration, rewardCoins] {
        if (scoreAnimator) scoreAnimator->setTrigger(GameConstants::SCORE_ANIMATION_TRIGGER_PARAMETER);
        // A plain sum near the int limit would overflow, which is undefined, hence saturatingAdd.
        // There is one helper for the view, so a count started during another replaces it.
        scoreValueLerpHelper.startLerp(static_cast<float>(startValue),
                                       static_cast<float>(saturatingAdd(startValue, rewardCoins)),
                                       scoreAnimationDuration, Engine::Easing::Curve::Linear);
        // Set here and not when the count is scheduled, so update stays idle through the delay.
        scoreValueLerpAnimation = true;
        VibrationsManager::triggerMediumImpact();
        // The first pulse has just been given; this times the next one from update.
        vibrationsWaitForTime.start(VIBRATIONS_FREQ);
    });
}

void ScoreViewScript::update() {
    if (!scoreValueLerpAnimation) return;
    const float dt = Engine::Time::deltaTime();
    // The number is written before doneLerp is checked, so the last step of the count still
    // reaches the screen.
    showNumber(saturatingInt(scoreValueLerpHelper.updateLerp(dt)));
    // The timer is started anew after each pulse, and a long frame gives one pulse at most.
    if (vibrationsWaitForTime.update(dt)) {
        VibrationsManager::triggerMediumImpact();
        vibrationsWaitForTime.start(VIBRATIONS_FREQ);
    }
    // The text keeps the last number counted; the model is not read again until refreshScore.
    if (scoreValueLerpHelper.doneLerp()) scoreValueLerpAnimation = false;
}

void ScoreViewScript::declareParts(GameFramework::Views::ViewParts& parts) {
    parts.widget("scoreText", scoreText);
}

}  // namespace Skyling::Views
