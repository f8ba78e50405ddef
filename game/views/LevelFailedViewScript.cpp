/*
 * Shows how far the player got as a whole percent and passes the restart press to a callback.
 * refreshPresentation keeps the data and callback, rounds the travelled percentage with
 * roundPercent and writes the two texts; onRestart later uses the callback kept there.
 */
#include "game/views/LevelFailedViewScript.h"

#include "engine/scene/Fields.h"
#include "engine/ui/UiText.h"
#include "game/core/GameModel.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/views/ViewArgument.h"
#include "game/i18n/LanguageManager.h"
#include "game/views/LevelFailedViewCallback.h"
#include "game/views/LevelFailedViewData.h"

#include <cmath>
#include <string>

namespace Skyling::Views {

using GameFramework::Vibrations::VibrationsManager;

void LevelFailedViewScript::describe(Engine::Fields& f) {
    f.component("percentText", percentText);
    f.component("restartText", restartText);
}

int LevelFailedViewScript::roundPercent(float percent) {
    // Converting NaN or infinity to int is undefined, so both are shown as 0.
    if (!std::isfinite(percent)) return 0;
    // Widening a float to double is exact, so the test for a half below sees the true value.
    const double value = percent;
    const double floorValue = std::floor(value);
    const double fraction = value - floorValue;
    double rounded = fraction < 0.5 ? floorValue : floorValue + 1.0;
    // The line above has rounded an exact half up; an even floor takes it back down. 56.5 has
    // floor 56 and becomes 56, while 57.5 has floor 57 and stays at 58.
    if (fraction == 0.5 && std::fmod(floorValue, 2.0) == 0.0) rounded = floorValue;
    return static_cast<int>(rounded);
}

void LevelFailedViewScript::refreshPresentation(
    std::shared_ptr<GameFramework::Views::UIViewData> data,
    std::shared_ptr<GameFramework::Views::UIViewCallback> callback) {
    levelFailedViewData = GameFramework::Views::viewArgument<LevelFailedViewData>(
        data, "level_failed_view", "LevelFailedViewData", false);
    levelFailedViewCallback = GameFramework::Views::viewArgument<LevelFailedViewCallback>(
        callback, "level_failed_view", "LevelFailedViewCallback", true);
    // Leaves the old texts in place when there is no data; the new callback has been taken over
    // all the same.
    if (!levelFailedViewData) return;
    const auto& texts = I18N::LanguageManager::getInstance().getLanguageTexts();
    const int percent = roundPercent(levelFailedViewData->gameModel->player.distanceTravelledPercentage);
    if (percentText)
        percentText->setText(std::to_string(percent) + "% " + std::string(texts.completed_key()));
    if (restartText) restartText->setText(texts.retry_key());
}

void LevelFailedViewScript::onRestart() {
    // Once the handler has run, only a static call follows, so no member of this view is read
    // after it.
    if (levelFailedViewCallback) levelFailedViewCallback->onRestartLevelButtonClick();
    VibrationsManager::triggerLightImpact();
}

void LevelFailedViewScript::onContinue() {}

// The base declares this pure virtual; neither text here depends on video availability.
void LevelFailedViewScript::rewardedVideoAvailabilityChanged(bool /*rewardedVideoAvailable*/) {}

void LevelFailedViewScript::declareParts(GameFramework::Views::ViewParts& parts) {
    parts.operation("onRestart", [this] { onRestart(); });
    parts.operation("onContinue", [this] { onContinue(); });
    parts.widget("percentText", percentText);
    parts.widget("restartText", restartText);
}

}  // namespace Skyling::Views
