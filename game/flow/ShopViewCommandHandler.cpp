/*
 * Runs the shop as one long command: execute opens the view and subscribes to video availability,
 * the callbacks change the shared model and save it, and onCloseClick ends the command. Coins for
 * a video pass through two flags. A press sets rewardPending; the reward clears it, credits the
 * score and sets rewardEffectPending; the flight then starts at once or when the advert closes.
 * The animation is display only, as the score is credited and saved before it. execute must come
 * first, since model() reads the stored command.
 */
#include "game/flow/ShopViewCommandHandler.h"

#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/PlayerEnum.h"
#include "game/core/Saturating.h"
#include "game/flow/commands/ShopViewCommand.h"
#include "game/framework/ads/AdsManager.h"
#include "game/framework/ads/RewardedVideoProvider.h"
#include "game/framework/analytics/AnalyticsManager.h"
#include "game/framework/effects/CoinsRewardEffectManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/UIViewsManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/views/shop/ShopViewData.h"

namespace Skyling::CommandHandlers {

using GameFramework::Effects::CoinsRewardEffectManager;

// The framework's effect keeps its own copies of these game values.
static_assert(CoinsRewardEffectManager::UI_LAYER == GameConstants::UI_LAYER);
// Changing one of the two constants alone stops the build here.
static_assert(CoinsRewardEffectManager::COINS_REWARD_EFFECTMAX_COINS ==
              GameConstants::COINS_REWARD_EFFECTMAX_COINS);

ShopViewCommandHandler::ShopViewCommandHandler(
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
    GameFramework::Views::UIViewsManager* uiViewsManager, PlayerNS::PlayerManagerScript* playerManager,
    CharacterFactoryScript* characterFactoryScript, GameFramework::Ads::AdsManager* adsManager,
    GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider,
    GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager,
    GameFramework::Analytics::AnalyticsManager* analyticsManager,
    Camera::UICameraManagerScript* uiCameraManager)
    : gameSettingsStoreManager(gameSettingsStoreManager),
      uiViewsManager(uiViewsManager),
      playerManager(playerManager),
      characterFactoryScript(characterFactoryScript),
      adsManager(adsManager),
      rewardedVideoProvider(rewardedVideoProvider),
      coinsRewardEffectManager(coinsRewardEffectManager),
      analyticsManager(analyticsManager),
      uiCameraManager(uiCameraManager) {}

// The cast is unchecked because execute has already tested the class; it must not be called before
// the command is stored.
Model::GameModel& ShopViewCommandHandler::model() const {
    return *static_cast<Commands::ShopViewCommand&>(*shopViewCommand).gameModel;
}

// Writes the whole settings, not the changed field alone. Without a store the change lives only in
// the model.
void ShopViewCommandHandler::saveSettings() {
    if (gameSettingsStoreManager) gameSettingsStoreManager->saveGameSettings(model().gameSettings);
}

void ShopViewCommandHandler::execute(std::shared_ptr<GameFramework::Commands::Command> command) {
    (void)dynamic_cast<Commands::ShopViewCommand&>(*command);  // any other class is a bug
    // Must precede the view data below, which takes its model from this field.
    shopViewCommand = std::move(command);
    const bool available = rewardedVideoProvider && rewardedVideoProvider->rewardedVideoAvailable();
    auto data = std::make_shared<Views::ShopView::ShopViewData>(&model(), available, characterFactoryScript,
                                                                uiCameraManager);
    // The views manager is required: unlike the other services, it is used here and on closing
    // without a null test.
    GameFramework::Views::UIView* opened =
        uiViewsManager->openView(GameConstants::SHOP_VIEW, data, shared_from_this());
    // Both casts give null for a missing view or one of another class, so later users test get()
    // and skip only the display.
    shopView = dynamic_cast<Views::ShopView::ShopView*>(opened);
    scoreView = dynamic_cast<Views::ScoreView*>(uiViewsManager->getView(GameConstants::SCORE_VIEW));
    if (rewardedVideoProvider)
        rewardedVideoProvider->addRewardedVideoAvailabilityChangedEventListener(weak_from_this());
}

// With a score of SHOP_ITEM_COST plus 20, buying item 3 appends 3 to ownedItems, makes it the
// current item and leaves a score of 20. Each call appends and charges.
void ShopViewCommandHandler::onPage1ShopItemBuy(int32_t boughtItem) {
    auto& settings = model().gameSettings;
    settings.ownedItems.push_back(boughtItem);
    settings.currentItem = boughtItem;
    settings.score -= GameConstants::SHOP_ITEM_COST;
    saveSettings();
    // Comes after the subtraction, so that the counter picks up the reduced score.
    if (Views::ScoreView* view = scoreView.get()) view->refreshScore();
    // The item number is used directly as a PlayerEnum value, so the shop's numbering and the enum
    // must stay in step.
    if (playerManager) playerManager->setPlayerCharacter(static_cast<Model::PlayerEnum>(boughtItem));
    if (analyticsManager) analyticsManager->logButtonClickShopBuyBallEvent();
}

void ShopViewCommandHandler::onPage1ShopItemClick(int32_t selectedItem) {
    auto& settings = model().gameSettings;
    settings.currentItem = selectedItem;
    saveSettings();
    if (playerManager) playerManager->setPlayerCharacter(static_cast<Model::PlayerEnum>(selectedItem));
}

void ShopViewCommandHandler::onGetCoinsButtonClick() {
    // Set before the video is requested, so that a reward reported during that call is not turned
    // away. Two presses before a reward still allow one credit.
    rewardPending = true;
    if (adsManager) adsManager->showRewardedVideo(weak_from_this());
    // Logged whether or not a video could be shown.
    if (analyticsManager) analyticsManager->logButtonClickShopGetCoinsEvent();
}

void ShopViewCommandHandler::handleRewardedVideoComplete() {
    if (!shopViewCommand || !rewardPending) return;
    rewardPending = false;
    // Taken before the sum, as the counter needs the old value: for a reward of 50 on a score of
    // 100, the model holds 150 while the count starts at 100.
    scoreBeforeReward = model().gameSettings.score;
    // Saved before the coins land: closing the game during the flight keeps them.
    model().gameSettings.score =
        saturatingAdd(model().gameSettings.score, GameConstants::SHOP_REWARDED_VIDEO_COINS);
    saveSettings();
    rewardEffectPending = true;
    // While the advert still covers the screen the flag waits for handleRewardedVideoClosed. If
    // the advert was closed before the reward came, the effect starts here, so either order of the
    // two events works.
    if (!rewardedVideoProvider || !rewardedVideoProvider->rewardedVideoShowing()) startRewardEffect();
}

// An advert closed without a reward leaves the flag false, and nothing flies.
void ShopViewCommandHandler::handleRewardedVideoClosed() {
    if (rewardEffectPending) startRewardEffect();
}

void ShopViewCommandHandler::startRewardEffect() {
    // Cleared first, so that a close event after a direct start does not launch a second flight.
    rewardEffectPending = false;
    if (!shopViewCommand) return;
    constexpr int32_t coins = GameConstants::SHOP_REWARDED_VIDEO_COINS;
    // Without a counter there is neither flight nor count, but the coins are already in the saved
    // score.
    if (Views::ScoreView* view = scoreView.get()) {
        // Only x and y come from the counter; z is that of the starting point, so the coins fly at
        // one depth.
        const glm::vec3 target{view->getScorePosition().x, view->getScorePosition().y,
                               GameConstants::COINS_REWARD_EFFECT_POSITION.z};
        if (coinsRewardEffectManager)
            coinsRewardEffectManager->startCoinsRewardEffect(GameConstants::COINS_REWARD_EFFECT_POSITION,
                                                             target, coins, shared_from_this());
        // Outside the test for the effect manager: the counter counts up even when no coins can
        // fly.
        view->startScoreAnimationFrom(scoreBeforeReward, GameConstants::SCORE_ANIMATION_WAIT,
                                      GameConstants::SCORE_ANIMATION_DURATION, coins);
    }
}

// Brings the counter to the model's score, which also covers a purchase made during the flight.
void ShopViewCommandHandler::onCoinsRewardEffectComplete() {
    if (Views::ScoreView* view = scoreView.get()) view->refreshScore();
}

void ShopViewCommandHandler::rewardedVideoAvailabilityChangedEvent(bool available) {
    if (Views::ShopView::ShopView* view = shopView.get()) view->rewardedVideoAvailabilityChanged(available);
}

void ShopViewCommandHandler::onCloseClick() {
    // One close per opening: the sequence is told once.
    if (finished || !shopViewCommand) return;
    // Set before the calls below, so a click that comes back in while they run is turned away.
    finished = true;
    uiViewsManager->closeView(GameConstants::SHOP_VIEW, GameConstants::VIEW_CLOSE_ANIMATION_LENGTH);
    if (rewardedVideoProvider)
        rewardedVideoProvider->removeRewardedVideoAvailabilityChangedEventListener(weak_from_this());
    // Last, when the view has been told to close and the listener is removed.
    shopViewCommand->commandFinished();
}

}  // namespace Skyling::CommandHandlers
