/*
 * Declares a handler that needs no callbacks or kept command, since its whole job is done inside
 * execute.
 */
#pragma once

#include "game/framework/commands/CommandHandler.h"

namespace GameFramework::SettingsStore {
class GameSettingsStoreManager;
}
namespace GameFramework::Analytics {
class AnalyticsManager;
}
namespace Skyling::PlayerNS {
class PlayerManagerScript;
}
namespace Skyling::Camera {
class MainCameraManagerScript;
}

namespace Skyling::CommandHandlers {

// Marks the level complete, saves, starts the end reactions; finishes at once.
class LevelCompletedCommandHandler final : public GameFramework::Commands::CommandHandler {
public:
    // Stores the four pointers without taking ownership; each must stay valid until execute has
    // returned.
    LevelCompletedCommandHandler(
        GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
        PlayerNS::PlayerManagerScript* playerManager, Camera::MainCameraManagerScript* cameraManager,
        GameFramework::Analytics::AnalyticsManager* analyticsManager);
    // The caller's pointer keeps the command alive throughout, including the completion call at
    // the end.
    void execute(std::shared_ptr<GameFramework::Commands::Command> levelCompletedCommand) override;

    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager;
    PlayerNS::PlayerManagerScript* playerManager;
    Camera::MainCameraManagerScript* cameraManager;
    GameFramework::Analytics::AnalyticsManager* analyticsManager;
};

}  // namespace Skyling::CommandHandlers
