/*
 * Declares the handler that keeps one command open from showing the completed level to the landing
 * of the claimed coins. A single object takes the clicks of the view, the news about rewarded
 * videos and the end of the coins flight, so these callbacks share the stored command and, through
 * model(), the same game state. It derives from enable_shared_from_this, so an object that is to
 * pass itself on as a callback must be owned by a std::shared_ptr.
 */
#pragma once

#include "game/framework/ads/RewardedVideoAvailabilityChangedEventListener.h"
#include "game/framework/ads/RewardedVideoCallback.h"
#include "game/framework/commands/CommandHandler.h"
#include "game/framework/effects/CoinsRewardEffectCallback.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/views/LevelCompletedViewCallback.h"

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
namespace GameFramework::Effects {
class CoinsRewardEffectManager;
}
namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::CommandHandlers {

// Shows the level-completed view and the coin counter, pays the claimed coins
// (gems times multiplier, saved at once) with the coins flight and the count,
// and completes when the last coin has landed.
class LevelCompletedViewCommandHandler final
    : public GameFramework::Commands::CommandHandler,
      public Views::LevelCompletedViewCallback,
      public GameFramework::Views::UIViewCallback,
      public GameFramework::Ads::RewardedVideoCallback,
      public GameFramework::Effects::CoinsRewardEffectCallback,
      public GameFramework::Ads::RewardedVideoAvailabilityChangedEventListener,
      public std::enable_shared_from_this<LevelCompletedViewCommandHandler> {
public:
    LevelCompletedViewCommandHandler(
        GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
        GameFramework::Views::UIViewsManager* uiViewsManager, GameFramework::Ads::AdsManager* adsManager,
        GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider,
        GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager);

    // The parameter has the name of the field below; a definition that keeps this name reaches the
    // field only through this->.
    void execute(std::shared_ptr<GameFramework::Commands::Command> levelCompletedViewCommand) override;

    void onClaimClick() override;
    // No reward for a video here: does nothing.
    void onClaimMultiplierClick() override;
    void handleRewardedVideoComplete() override;
    void onCoinsRewardEffectComplete() override;
    void rewardedVideoAvailabilityChangedEvent(bool available) override;

    // Not an override: no callback interface reaches it, only code that knows this class.
    void claimCoins(int coinsReward);

    // Shared ownership keeps the command alive while the player decides, even if the sender lets
    // go of it.
    std::shared_ptr<GameFramework::Commands::Command> levelCompletedViewCommand;
    // These five are raw pointers that the class does not delete; their owners must outlive the
    // handler.
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager;
    GameFramework::Views::UIViewsManager* uiViewsManager;
    GameFramework::Ads::AdsManager* adsManager;
    GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider;
    GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager;

private:
    // Const covers the handler only: the reference it returns still lets the caller change the
    // game model.
    Model::GameModel& model() const;
};

}  // namespace Skyling::CommandHandlers
