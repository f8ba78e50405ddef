/*
 * Fills the level-completed screen with the level number, the coins won and the claim label, and
 * passes its button presses to a callback. refreshPresentation stores the data and callback and
 * enables the claim button again; the click operations registered in declareParts later use that
 * stored callback. With no callback a press still gives the haptic tap but reports nothing.
 */
#include "game/views/LevelCompletedViewScript.h"

#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/GameModel.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/views/ViewArgument.h"
#include "game/i18n/LanguageManager.h"
#include "game/views/LevelCompletedViewCallback.h"
#include "game/views/LevelCompletedViewData.h"

#include <string>

namespace Skyling::Views {

using GameFramework::Vibrations::VibrationsManager;

// Any of these references may stay unset, since each use below checks for null first.
void LevelCompletedViewScript::describe(Engine::Fields& f) {
    f.component("completedText", completedText);
    f.component("claimText", claimText);
    f.component("scoreText", scoreText);
    f.component("claimButton", claimButton);
}

void LevelCompletedViewScript::refreshPresentation(
    std::shared_ptr<GameFramework::Views::UIViewData> data,
    std::shared_ptr<GameFramework::Views::UIViewCallback> callback) {
    levelCompletedViewData = GameFramework::Views::viewArgument<LevelCompletedViewData>(
        data, "level_completed_view", "LevelCompletedViewData", false);
    levelCompletedViewCallback = GameFramework::Views::viewArgument<LevelCompletedViewCallback>(
        callback, "level_completed_view", "LevelCompletedViewCallback", true);
    // By now the new callback is already stored; without data the texts and the button simply keep
    // their former state.
    if (!levelCompletedViewData) return;
    const Model::GameModel& model = *levelCompletedViewData->gameModel;
    const auto& texts = I18N::LanguageManager::getInstance().getLanguageTexts();
    if (completedText)
        completedText->setText(I18N::LanguageManager::format(
            texts.level_completed_key(), std::to_string(model.gameSettings.levelDisplay)));
    if (claimText) claimText->setText(texts.claim_key());
    // The product is worked out for display and the model is left unchanged: 12 gems with a
    // multiplier of 3 are shown as 36.
    if (scoreText)
        scoreText->setText("+" +
                           std::to_string(model.player.collectedGems * model.player.levelEndMultiplier));
    // Undoes the disabling done in onClaimClick, so a refresh with data allows one more claim.
    if (claimButton) claimButton->setInteractable(true);
}

void LevelCompletedViewScript::onClaimClick() {
    // Disabled first: one claim per opening.
    if (claimButton) claimButton->setInteractable(false);
    // If the handler refreshes this view from inside the call, the button ends up enabled;
    // disabling it after the call would undo that.
    if (levelCompletedViewCallback) levelCompletedViewCallback->onClaimClick();
    VibrationsManager::triggerLightImpact();
}

void LevelCompletedViewScript::onClaimMultiplierClick() {
    if (levelCompletedViewCallback) levelCompletedViewCallback->onClaimMultiplierClick();
    VibrationsManager::triggerLightImpact();
}

// Nothing this view shows depends on video availability, but the base method is pure virtual and
// needs a body.
void LevelCompletedViewScript::rewardedVideoAvailabilityChanged(bool /*rewardedVideoAvailable*/) {}

// The lambdas capture this, so the registered operations must not be called once the view is gone.
void LevelCompletedViewScript::declareParts(GameFramework::Views::ViewParts& parts) {
    parts.operation("onClaimClick", [this] { onClaimClick(); });
    parts.operation("onClaimMultiplierClick", [this] { onClaimMultiplierClick(); });
    parts.widget("completedText", completedText);
    parts.widget("claimText", claimText);
    parts.widget("scoreText", scoreText);
    parts.widget("claimButton", claimButton);
}

}  // namespace Skyling::Views
