#pragma once

#include "engine/core/WeakRef.h"
#include "game/framework/ads/RewardedVideoAvailabilityChangedEventListener.h"
#include "game/framework/ads/RewardedVideoCallback.h"
#include "game/framework/commands/CommandHandler.h"
#include "game/framework/effects/CoinsRewardEffectCallback.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/views/ScoreView.h"
#include "game/views/shop/ShopView.h"
#include "game/views/shop/ShopViewCallback.h"

#include <cstdint>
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
namespace GameFramework::Analytics {
class AnalyticsManager;
}
namespace Skyling::PlayerNS {
class PlayerManagerScript;
}
namespace Skyling::Camera {
class UICameraManagerScript;
}
namespace Skyling::Model {
struct GameModel;
}
class CharacterFactoryScript;

namespace Skyling::CommandHandlers {

// Serves the shop from its opening to its closing: purchases, selections and
// the coins of rewarded videos, each saved at once. It listens to rewarded
// video availability while the shop is open and reports completion when the
// shop is closed.
//
// Must be owned by a std::shared_ptr: the view holds it as its callback, the
// coins effect while coins fly; the ads manager holds it weakly, so a reward
// that arrives after the scene has ended credits nothing.
class ShopViewCommandHandler final : public GameFramework::Commands::CommandHandler,
                                     public Views::ShopView::ShopViewCallback,
                                     public GameFramework::Views::UIViewCallback,
                                     public GameFramework::Ads::RewardedVideoCallback,
                                     public GameFramework::Effects::CoinsRewardEffectCallback,
                                     public GameFramework::Ads::RewardedVideoAvailabilityChangedEventListener,
                                     public std::enable_shared_from_this<ShopViewCommandHandler> {
public:
    ShopViewCommandHandler(GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
                           GameFramework::Views::UIViewsManager* uiViewsManager,
                           PlayerNS::PlayerManagerScript* playerManager,
                           CharacterFactoryScript* characterFactoryScript,
                           GameFramework::Ads::AdsManager* adsManager,
                           GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider,
                           GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager,
                           GameFramework::Analytics::AnalyticsManager* analyticsManager,
                           Camera::UICameraManagerScript* uiCameraManager);

    // Opens the shop; completion is reported when it is closed.
    void execute(std::shared_ptr<GameFramework::Commands::Command> command) override;

    // --- the shop view ---
    void onCloseClick() override;
    void onPage1ShopItemClick(int32_t selectedItem) override;
    // Owns, selects and charges for the character, saves, and puts it on the
    // player. No test of price, balance or ownership: the view decides.
    void onPage1ShopItemBuy(int32_t boughtItem) override;
    void onGetCoinsButtonClick() override;

    // --- services ---
    // Credits the video's coins once per get-coins press, saved at once; the
    // counter counts them up while the coins fly.
    // The reward is credited and saved when the SDK says so; the coins fly
    // and count up once its advert has left the screen.
    void handleRewardedVideoComplete() override;
    void handleRewardedVideoClosed() override;
    void onCoinsRewardEffectComplete() override;
    void rewardedVideoAvailabilityChangedEvent(bool available) override;

    std::shared_ptr<GameFramework::Commands::Command> shopViewCommand;
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager;
    GameFramework::Views::UIViewsManager* uiViewsManager;
    PlayerNS::PlayerManagerScript* playerManager;
    CharacterFactoryScript* characterFactoryScript;
    GameFramework::Ads::AdsManager* adsManager;
    GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider;
    GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager;
    Engine::WeakRef<Views::ShopView::ShopView> shopView;
    Engine::WeakRef<Views::ScoreView> scoreView;
    GameFramework::Analytics::AnalyticsManager* analyticsManager;
    Camera::UICameraManagerScript* uiCameraManager;

private:
    Model::GameModel& model() const;
    void saveSettings();

    // A get-coins press whose reward has not come yet: a reward delivered
    // twice for one video is credited once.
    bool rewardPending = false;
    bool rewardEffectPending = false;  // credited behind the advert, not shown yet
    int32_t scoreBeforeReward = 0;     // where its count starts
    void startRewardEffect();
    bool finished = false;
};

}  // namespace Skyling::CommandHandlers
