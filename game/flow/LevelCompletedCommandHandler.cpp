/*
 * Records a win and sets off its reactions in one synchronous pass: state and save first, then
 * player, camera, vibration and analytics, and finally the command's completion. No view is opened
 * here.
 */
#include "game/flow/LevelCompletedCommandHandler.h"

#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Helper.h"
#include "game/flow/commands/LevelCompletedCommand.h"
#include "game/framework/analytics/AnalyticsManager.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/player/MainCameraManagerScript.h"
#include "game/player/PlayerManagerScript.h"

#include <string>

namespace Skyling::CommandHandlers {

LevelCompletedCommandHandler::LevelCompletedCommandHandler(
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
    PlayerNS::PlayerManagerScript* playerManager, Camera::MainCameraManagerScript* cameraManager,
    GameFramework::Analytics::AnalyticsManager* analyticsManager)
    : gameSettingsStoreManager(gameSettingsStoreManager),
      playerManager(playerManager),
      cameraManager(cameraManager),
      analyticsManager(analyticsManager) {}

// All four services and the command's model must be non-null, as none is checked. The command is
// not stored, because nothing is left to do once this returns.
void LevelCompletedCommandHandler::execute(
    std::shared_ptr<GameFramework::Commands::Command> levelCompletedCommand) {
    // The reference form throws std::bad_cast on a wrong class instead of yielding null.
    auto& command = dynamic_cast<Commands::LevelCompletedCommand&>(*levelCompletedCommand);
    Model::GameModel& model = *command.gameModel;
    Helper::Log("Level Completed!");
    model.levelState = Model::LevelState::LevelCompleted;
    model.gameSettings.levelCompleted = true;
    // Saved ahead of the reactions, so the win is already stored when the player and camera
    // respond.
    gameSettingsStoreManager->saveGameSettings(model.gameSettings);
    playerManager->onLevelCompleted();
    cameraManager->onLevelCompleted();
    GameFramework::Vibrations::VibrationsManager::triggerMediumImpact();
    analyticsManager->logLevelCompletedEvent(GameConstants::ANALYTICS_LEVEL_COMPLETED_EVENT,
                                             std::to_string(model.gameSettings.levelDisplay));
    // Last, so that the next command starts from a model and save that already show the win.
    levelCompletedCommand->commandFinished();
}

}  // namespace Skyling::CommandHandlers
