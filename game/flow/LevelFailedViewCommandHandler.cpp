/*
 * Keeps the command open while the player looks at the level-failed view. execute stores the
 * command, schedules the view with this handler as its callback and subscribes to video
 * availability; the restart click writes the choice into the model, undoes both and finishes the
 * command. execute must run first, because model() reads the stored command.
 */
#include "game/flow/LevelFailedViewCommandHandler.h"

#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Helper.h"
#include "game/flow/commands/LevelFailedViewCommand.h"
#include "game/framework/ads/RewardedVideoProvider.h"
#include "game/framework/commands/Command.h"
#include "game/framework/views/UIViewsManager.h"
#include "game/views/LevelFailedView.h"
#include "game/views/LevelFailedViewData.h"

namespace Skyling::CommandHandlers {

using G = GameConstants;

LevelFailedViewCommandHandler::LevelFailedViewCommandHandler(
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
    GameFramework::Views::UIViewsManager* uiViewsManager, GameFramework::Ads::AdsManager* adsManager,
    GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider,
    PlayerNS::PlayerManagerScript* playerManager)
    : gameSettingsStoreManager(gameSettingsStoreManager),
      uiViewsManager(uiViewsManager),
      adsManager(adsManager),
      rewardedVideoProvider(rewardedVideoProvider),
      playerManager(playerManager) {}

// The unchecked cast relies on execute having tested the class before it stored the command.
Model::GameModel& LevelFailedViewCommandHandler::model() const {
    return *static_cast<Commands::LevelFailedViewCommand&>(*levelFailedViewCommand).gameModel;
}

void LevelFailedViewCommandHandler::execute(std::shared_ptr<GameFramework::Commands::Command> command) {
    (void)dynamic_cast<Commands::LevelFailedViewCommand&>(*command);  // any other class is a bug
    // Stored before the view data is built, since model() goes through this field; the parameter
    // is empty after the move.
    levelFailedViewCommand = std::move(command);
    if (uiViewsManager)
        uiViewsManager->openViewDelayed(G::LEVEL_FAILED_VIEW,
                                        std::make_shared<Views::LevelFailedViewData>(&model(), false),
                                        shared_from_this(), G::LEVEL_FAILED_OPEN_WAIT_TIME);
    if (rewardedVideoProvider)
        rewardedVideoProvider->addRewardedVideoAvailabilityChangedEventListener(weak_from_this());
}

void LevelFailedViewCommandHandler::onRestartLevelButtonClick() {
    Helper::Log("Restart Level!");
    Model::GameModel& m = model();
    // In any other state the click changes nothing: the view stays and the command remains open.
    if (m.levelState != Model::LevelState::LevelFailed) return;
    // Set before the command finishes, so the next step can already read the choice.
    m.userOption = Model::UserOption::Restart;
    if (uiViewsManager) uiViewsManager->closeView(G::LEVEL_FAILED_VIEW, G::VIEW_CLOSE_ANIMATION_LENGTH);
    if (rewardedVideoProvider)
        rewardedVideoProvider->removeRewardedVideoAvailabilityChangedEventListener(weak_from_this());
    levelFailedViewCommand->commandFinished();
}

void LevelFailedViewCommandHandler::onContinueLevelButtonClick() {}

void LevelFailedViewCommandHandler::handleRewardedVideoComplete() {}

void LevelFailedViewCommandHandler::rewardedVideoAvailabilityChangedEvent(bool available) {
    // Looked up at each event because the view opens with a delay and execute has no pointer to
    // keep. A missing view, or one of another class, gives null and the event is dropped.
    if (auto* view = uiViewsManager ? dynamic_cast<Views::LevelFailedView*>(
                                          uiViewsManager->getView(G::LEVEL_FAILED_VIEW))
                                    : nullptr)
        view->rewardedVideoAvailabilityChanged(available);
}

}  // namespace Skyling::CommandHandlers
