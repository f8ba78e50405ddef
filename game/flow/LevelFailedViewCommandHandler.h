#pragma once

#include "game/framework/ads/RewardedVideoAvailabilityChangedEventListener.h"
#include "game/framework/ads/RewardedVideoCallback.h"
#include "game/framework/commands/CommandHandler.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/views/LevelFailedViewCallback.h"

#include <memory>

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
namespace Skyling::PlayerNS {
class PlayerManagerScript;
}
namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::CommandHandlers {

// Shows the level-failed view and completes when the player retries (the
// sequence then reloads the same level).
class LevelFailedViewCommandHandler final
    : public GameFramework::Commands::CommandHandler,
      public Views::LevelFailedViewCallback,
      public GameFramework::Views::UIViewCallback,
      public GameFramework::Ads::RewardedVideoCallback,
      public GameFramework::Ads::RewardedVideoAvailabilityChangedEventListener,
      public std::enable_shared_from_this<LevelFailedViewCommandHandler> {
public:
    LevelFailedViewCommandHandler(
        GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
        GameFramework::Views::UIViewsManager* uiViewsManager, GameFramework::Ads::AdsManager* adsManager,
        GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider,
        PlayerNS::PlayerManagerScript* playerManager);

    void execute(std::shared_ptr<GameFramework::Commands::Command> command) override;

    // Accepted only while the level state is LevelFailed.
    void onRestartLevelButtonClick() override;
    // No continue here: does nothing.
    void onContinueLevelButtonClick() override;
    void handleRewardedVideoComplete() override;
    void rewardedVideoAvailabilityChangedEvent(bool available) override;

    std::shared_ptr<GameFramework::Commands::Command> levelFailedViewCommand;
    GameFramework::SettingsStore::GameSettingsStoreManager*
        gameSettingsStoreManager;  // unused: no continue here
    GameFramework::Views::UIViewsManager* uiViewsManager;
    GameFramework::Ads::AdsManager* adsManager;  // unused: no continue here
    GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider;
    PlayerNS::PlayerManagerScript* playerManager;  // unused: no continue here

private:
    Model::GameModel& model() const;
};

}  // namespace Skyling::CommandHandlers
