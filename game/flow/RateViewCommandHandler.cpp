/*
 * Decides whether this is a moment to ask for a rating. If not, the command finishes inside
 * execute; if so, it stays open until one of the two buttons closes the view and finishes it. Only
 * the rate button stores anything, so a player who chooses later can be asked again.
 */
#include "game/flow/RateViewCommandHandler.h"

#include "engine/platform/UrlOpener.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/flow/commands/RateViewCommand.h"
#include "game/framework/commands/Command.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/UIViewsManager.h"
#include "game/views/RateViewData.h"

#include <algorithm>

namespace Skyling::CommandHandlers {

RateViewCommandHandler::RateViewCommandHandler(
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
    GameFramework::Views::UIViewsManager* uiViewsManager)
    : uiViewsManager(uiViewsManager), gameSettingsStoreManager(gameSettingsStoreManager) {}

// Needs the command that execute has checked and stored; before that the pointer is null.
Model::GameModel& RateViewCommandHandler::model() const {
    return *static_cast<Commands::RateViewCommand&>(*rateViewCommand).gameModel;
}

void RateViewCommandHandler::execute(std::shared_ptr<GameFramework::Commands::Command> command) {
    (void)dynamic_cast<Commands::RateViewCommand&>(*command);  // any other class is a bug
    rateViewCommand = std::move(command);
    Model::GameModel& m = model();
    const auto& levels = GameConstants::RATE_AFTER_LEVELS;
    // The scene number of the level just completed: the level load advances it later.
    const bool listed = std::find(levels.begin(), levels.end(), m.gameSettings.level) != levels.end();
    // With 5 and 15 listed, an unrated player is asked after level 5 but not after level 6, and
    // again when the scenes have wrapped round to 5.
    if (m.gameSettings.rated || !listed) {
        rateViewCommand->commandFinished();
        // Without this return the view would open for a command that is already finished.
        return;
    }
    // Marks that the question was scheduled, whatever the answer; it is not saved here.
    m.askedToRate = true;
    if (uiViewsManager)
        uiViewsManager->openViewDelayed(GameConstants::RATE_VIEW, std::make_shared<Views::RateViewData>(&m),
                                        shared_from_this(), GameConstants::RATE_OPEN_WAIT_TIME);
}

void RateViewCommandHandler::onRateButtonClick() {
    auto& settings = model().gameSettings;
    // Records the press, not a rating given. It is saved before the link opens, so it holds even
    // if the player does not come back from the store.
    settings.rated = true;
    gameSettingsStoreManager->saveGameSettings(settings);
    Engine::UrlOpener::open(GameConstants::RATE_LINK_GOOGLE_PLAY);
    if (uiViewsManager)
        uiViewsManager->closeView(GameConstants::RATE_VIEW, GameConstants::VIEW_CLOSE_ANIMATION_LENGTH);
    rateViewCommand->commandFinished();
}

void RateViewCommandHandler::onRateLaterButtonClick() {
    if (uiViewsManager)
        uiViewsManager->closeView(GameConstants::RATE_VIEW, GameConstants::VIEW_CLOSE_ANIMATION_LENGTH);
    rateViewCommand->commandFinished();
}

}  // namespace Skyling::CommandHandlers
