/*
 * Declares a handler that does its whole work inside execute and waits for no callback, so unlike
 * the view handlers it needs no shared_from_this.
 */
#pragma once

#include "game/framework/commands/CommandHandler.h"

namespace GameFramework::Analytics {
class AnalyticsManager;
}
namespace Skyling::PlayerNS {
class PlayerManagerScript;
}
namespace Skyling::PlayerBalloons {
class PlayerBalloonsManagerScript;
}
namespace Skyling::Camera {
class MainCameraManagerScript;
}

namespace Skyling::CommandHandlers {

// Marks the level lost and starts the end reactions; finishes at once.
class LevelFailedCommandHandler final : public GameFramework::Commands::CommandHandler {
public:
    // Balloons come before the camera here, while the fields have them the other way round.
    LevelFailedCommandHandler(PlayerNS::PlayerManagerScript* playerManager,
                              PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager,
                              Camera::MainCameraManagerScript* cameraManager,
                              GameFramework::Analytics::AnalyticsManager* analyticsManager);
    void execute(std::shared_ptr<GameFramework::Commands::Command> command) override;

    // All four pointers are borrowed and used without a null test: they must be valid whenever
    // execute runs.
    PlayerNS::PlayerManagerScript* playerManager;
    Camera::MainCameraManagerScript* cameraManager;
    PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager;
    GameFramework::Analytics::AnalyticsManager* analyticsManager;
    // Nothing in execute clears this, so the last command stays alive until the next one replaces
    // it.
    std::shared_ptr<GameFramework::Commands::Command> levelFailedCommand;
};

}  // namespace Skyling::CommandHandlers
