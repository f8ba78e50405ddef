#pragma once

#include "game/framework/commands/CommandHandler.h"

namespace GameFramework::SettingsStore {
class GameSettingsStoreManager;
}

namespace Skyling::CommandHandlers {

// Advances the level after a completed one and loads the level scene.
class LevelLoadCommandHandler final : public GameFramework::Commands::CommandHandler {
public:
    explicit LevelLoadCommandHandler(
        GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager);
    void execute(std::shared_ptr<GameFramework::Commands::Command> command) override;
    static int getNextLevel(int currentLevel);
    static void loadScene(int level);

    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager;
};

}  // namespace Skyling::CommandHandlers
