#include "game/flow/LevelLoadCommandHandler.h"

#include "engine/runtime/SceneManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Helper.h"
#include "game/core/Saturating.h"
#include "game/flow/commands/LevelLoadCommand.h"
#include "game/framework/settings/GameSettingsStoreManager.h"

#include <string>

namespace Skyling::CommandHandlers {

LevelLoadCommandHandler::LevelLoadCommandHandler(
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager)
    : gameSettingsStoreManager(gameSettingsStoreManager) {}

int LevelLoadCommandHandler::getNextLevel(int currentLevel) {
    return currentLevel >= GameConstants::NUMBER_OF_LEVELS ? 1 : currentLevel + 1;
}

void LevelLoadCommandHandler::loadScene(int level) {
    Engine::SceneManager::loadScene("Level" + std::to_string(level) + "Scene");
}

void LevelLoadCommandHandler::execute(std::shared_ptr<GameFramework::Commands::Command> command) {
    auto& levelLoad = dynamic_cast<Commands::LevelLoadCommand&>(*command);  // any other class is a bug
    auto& settings = levelLoad.gameModel->gameSettings;
    if (settings.levelCompleted) {
        settings.level = getNextLevel(settings.level);
        settings.levelDisplay = saturatingAdd(settings.levelDisplay, 1);
        settings.levelCompleted = false;
        gameSettingsStoreManager->saveGameSettings(settings);
    }
    // A stored level that names no level scene must not leave the player on a
    // dead screen.
    if (settings.level < 1 || settings.level > GameConstants::NUMBER_OF_LEVELS) {
        Helper::Log("Level " + std::to_string(settings.level) + " names no level scene; loading level 1");
        settings.level = 1;
        // Saved: completing the level played must lead on from level 1.
        gameSettingsStoreManager->saveGameSettings(settings);
    }
    loadScene(settings.level);
    command->commandFinished();
}

}  // namespace Skyling::CommandHandlers
