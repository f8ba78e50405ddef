/*
 * Shows the level number and the share of the level travelled. Each refresh takes the model from
 * the data, remembers its address for gameModel() and writes the text and the slider. The view has
 * no update of its own, so the bar moves only when refreshPresentation is called again.
 */
#include "game/views/LevelProgressViewScript.h"

#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/core/GameModel.h"
#include "game/framework/views/ViewArgument.h"
#include "game/views/LevelProgressViewData.h"

#include <charconv>
#include <string_view>

namespace Skyling::Views {

void LevelProgressViewScript::describe(Engine::Fields& f) {
    f.component("levelTextLeft", levelTextLeft);
    f.component("progressSlider", progressSlider);
}

void LevelProgressViewScript::refreshPresentation(
    std::shared_ptr<GameFramework::Views::UIViewData> data,
    std::shared_ptr<GameFramework::Views::UIViewCallback> /*callback*/) {
    const auto progress = GameFramework::Views::viewArgument<LevelProgressViewData>(
        data, "level_progress_view", "LevelProgressViewData", false);
    if (!progress) return;
    const Model::GameModel& model = *progress->gameModel;
    // A bare pointer that outlasts the data object held for this call, so the model must live as
    // long as gameModel() is in use.
    gameModel_ = &model;
    if (levelTextLeft) {
        char digits[16];
        // The longest 32-bit int, -2147483648, takes 11 characters, so the buffer cannot run out.
        // No terminator is written, hence the length taken from result.ptr.
        const auto result = std::to_chars(digits, digits + sizeof digits, model.gameSettings.levelDisplay);
        levelTextLeft->setText(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
    }
    // The model counts in percent and the slider gets a fraction: 42 becomes 0.42.
    if (progressSlider) progressSlider->setValue(model.player.distanceTravelledPercentage / 100.0f);
}

void LevelProgressViewScript::declareParts(GameFramework::Views::ViewParts& parts) {
    parts.widget("levelTextLeft", levelTextLeft);
    parts.widget("progressSlider", progressSlider);
}

}  // namespace Skyling::Views
