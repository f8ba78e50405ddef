/*
 * Carries out the loss of a level in one synchronous call: the state goes into the shared model,
 * the player, camera and balloons are told, and the command is finished. The model is written
 * first, so whatever the three read there is already LevelFailed.
 */
#include "game/flow/LevelFailedCommandHandler.h"

#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Helper.h"
#include "game/flow/commands/LevelFailedCommand.h"
#include "game/framework/analytics/AnalyticsManager.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/player/MainCameraManagerScript.h"
#include "game/player/PlayerManagerScript.h"

#include <string>

namespace Skyling::CommandHandlers {

LevelFailedCommandHandler::LevelFailedCommandHandler(
    PlayerNS::PlayerManagerScript* playerManager,
    PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager,
    Camera::MainCameraManagerScript* cameraManager,
    GameFramework::Analytics::AnalyticsManager* analyticsManager)
    : playerManager(playerManager),
      cameraManager(cameraManager),
      balloonsManager(balloonsManager),
      analyticsManager(analyticsManager) {}

void LevelFailedCommandHandler::execute(std::shared_ptr<GameFramework::Commands::Command> command) {
    // A command of another class throws std::bad_cast here, before any state has changed.
    auto& failed = dynamic_cast<Commands::LevelFailedCommand&>(*command);
    levelFailedCommand = command;
    Helper::Log("Level Failed!");
    Model::GameModel& model = *failed.gameModel;
    model.levelState = Model::LevelState::LevelFailed;
    playerManager->onLevelFailed();
    cameraManager->onLevelFailed();
    balloonsManager->onLevelFailed();
    GameFramework::Vibrations::VibrationsManager::triggerMediumImpact();
    // Logs the displayed number, not the scene number: when the scenes wrap round to level 1,
    // levelDisplay still goes up by one.
    analyticsManager->logLevelFailedEvent(GameConstants::ANALYTICS_LEVEL_FAILED_EVENT,
                                          std::to_string(model.gameSettings.levelDisplay));
    // Last, so that what follows the command finds the state set and the reactions started.
    command->commandFinished();
}

}  // namespace Skyling::CommandHandlers
