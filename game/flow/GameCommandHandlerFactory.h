/*
 * Declares the game's implementation of the framework's handler factory: the framework passes in a
 * command and gets back a handler already supplied with its services. The services are set once
 * through init and then read on each createCommandHandler call. Forward declarations are enough
 * for them here, since the class only stores and passes pointers.
 */
#pragma once

#include "game/framework/commands/CommandHandlerFactory.h"

namespace GameFramework::Commands {
class CommandsManager;
}
namespace GameFramework::SettingsStore {
class GameSettingsStoreManager;
}
namespace GameFramework::Views {
class UIViewsManager;
}
namespace GameFramework::Ads {
class AdsManager;
class RewardedVideoProvider;
}  // namespace GameFramework::Ads
namespace GameFramework::Effects {
class CoinsRewardEffectManager;
}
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
class UICameraManagerScript;
}  // namespace Skyling::Camera
class CharacterFactoryScript;

namespace Skyling::CommandHandlers {

// Builds a new handler for each command, holding the scene services that
// handler needs. It keeps no reference to the handlers it builds. Services
// are not owned; the commands manager owns this factory, so the factory
// holds it by plain pointer.
class GameCommandHandlerFactory final : public GameFramework::Commands::CommandHandlerFactory {
public:
    // Like the fields below, null until init. Only the home view's handler receives it, because
    // its buttons queue further commands.
    GameFramework::Commands::CommandsManager* commandsManager = nullptr;
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager = nullptr;
    GameFramework::Views::UIViewsManager* uiViewsManager = nullptr;
    GameFramework::Ads::AdsManager* adsManager = nullptr;
    GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider = nullptr;
    GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager = nullptr;
    // Must outlive the handlers as well as the factory: they keep this same plain pointer, as they
    // do for the other services.
    PlayerNS::PlayerManagerScript* playerManager = nullptr;
    CharacterFactoryScript* characterFactoryScript = nullptr;
    PlayerBalloons::PlayerBalloonsManagerScript* playerBalloonsManager = nullptr;
    Camera::MainCameraManagerScript* cameraManager = nullptr;
    GameFramework::Analytics::AnalyticsManager* analyticsManager = nullptr;
    Camera::UICameraManagerScript* uiCameraManager = nullptr;

    // The parameters all have different pointer types, so two swapped arguments are normally
    // rejected by the compiler; a null in the wrong place is not.
    void init(GameFramework::Commands::CommandsManager* commandsManager,
              GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
              GameFramework::Views::UIViewsManager* uiViewsManager,
              GameFramework::Ads::AdsManager* adsManager,
              GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider,
              GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager,
              PlayerNS::PlayerManagerScript* playerManager, CharacterFactoryScript* characterFactoryScript,
              PlayerBalloons::PlayerBalloonsManagerScript* playerBalloonsManager,
              Camera::MainCameraManagerScript* cameraManager,
              GameFramework::Analytics::AnalyticsManager* analyticsManager,
              Camera::UICameraManagerScript* uiCameraManager);

    // Shared ownership is required of the result: handlers such as HomeViewCommandHandler call
    // shared_from_this in execute, which throws for an object no shared_ptr owns.
    std::shared_ptr<GameFramework::Commands::CommandHandler> createCommandHandler(
        const std::shared_ptr<GameFramework::Commands::Command>& command) override;
};

}  // namespace Skyling::CommandHandlers
