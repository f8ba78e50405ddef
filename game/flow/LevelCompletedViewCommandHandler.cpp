/*
 * Shows the end-of-level screen and pays out the reward. execute schedules the view changes and
 * starts listening for rewarded video availability; the claim button then computes the coins,
 * saves them and starts the coin flight. When the flight ends, or at once if there is no effect
 * manager, the views close, the listener is removed and the command finishes. The command
 * therefore stays pending until the player claims.
 */
#include "game/flow/LevelCompletedViewCommandHandler.h"

#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Saturating.h"
#include "game/flow/commands/LevelCompletedViewCommand.h"
#include "game/framework/ads/RewardedVideoProvider.h"
#include "game/framework/commands/Command.h"
#include "game/framework/effects/CoinsRewardEffectManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/UIViewsManager.h"
#include "game/views/LevelCompletedView.h"
#include "game/views/LevelCompletedViewData.h"
#include "game/views/ScoreView.h"
#include "game/views/ScoreViewData.h"

namespace Skyling::CommandHandlers {

using G = GameConstants;

LevelCompletedViewCommandHandler::LevelCompletedViewCommandHandler(
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
    GameFramework::Views::UIViewsManager* uiViewsManager, GameFramework::Ads::AdsManager* adsManager,
    GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider,
    GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager)
    : gameSettingsStoreManager(gameSettingsStoreManager),
      uiViewsManager(uiViewsManager),
      adsManager(adsManager),
      rewardedVideoProvider(rewardedVideoProvider),
      coinsRewardEffectManager(coinsRewardEffectManager) {}

// Usable only once execute has stored the command, whose class it has checked by then.
Model::GameModel& LevelCompletedViewCommandHandler::model() const {
    return *static_cast<Commands::LevelCompletedViewCommand&>(*levelCompletedViewCommand).gameModel;
}

void LevelCompletedViewCommandHandler::execute(std::shared_ptr<GameFramework::Commands::Command> command) {
    (void)dynamic_cast<Commands::LevelCompletedViewCommand&>(*command);  // any other class is a bug
    levelCompletedViewCommand = std::move(command);
    Model::GameModel* m = &model();
    // All three view changes share one wait time, so the progress view leaves as the completed
    // view and the coin counter arrive.
    if (uiViewsManager)
        uiViewsManager->openViewDelayed(G::LEVEL_COMPLETED_VIEW,
                                        std::make_shared<Views::LevelCompletedViewData>(m, false),
                                        shared_from_this(), G::LEVEL_COMPLETED_OPEN_WAIT_TIME);
    if (uiViewsManager)
        uiViewsManager->openViewDelayed(G::SCORE_VIEW, std::make_shared<Views::ScoreViewData>(m), nullptr,
                                        G::LEVEL_COMPLETED_OPEN_WAIT_TIME, G::SCORE_VIEW_SORTING_LAYER);
    if (uiViewsManager)
        uiViewsManager->closeViewDelayed(G::LEVEL_PROGRESS_VIEW, G::LEVEL_COMPLETED_OPEN_WAIT_TIME,
                                         G::VIEW_CLOSE_ANIMATION_LENGTH);
    // Registered by weak pointer, so the listener entry alone does not keep this handler alive.
    if (rewardedVideoProvider)
        rewardedVideoProvider->addRewardedVideoAvailabilityChangedEventListener(weak_from_this());
}

// The reward is gems times the end multiplier: 12 gems with a multiplier of 3 pay 36 coins. The
// choice is noted in the model before the payout begins.
void LevelCompletedViewCommandHandler::onClaimClick() {
    Model::GameModel& m = model();
    m.userOption = Model::UserOption::Claim;
    // Balloons left at the end do not count.
    claimCoins(m.player.collectedGems * m.player.levelEndMultiplier);
}

// With 100 coins stored and a reward of 36, the counter is told to add 36 while the total is still
// 100, then 136 is saved and the flight starts. saturatingAdd holds the total at the limit where a
// plain sum would overflow.
void LevelCompletedViewCommandHandler::claimCoins(int coinsReward) {
    auto& settings = model().gameSettings;
    // Null if there is no views manager, the view is not found or it has another class; the coins
    // are paid all the same, only without the counting animation.
    auto* scoreView =
        uiViewsManager ? dynamic_cast<Views::ScoreView*>(uiViewsManager->getView(G::SCORE_VIEW)) : nullptr;
    // Fallback target: without a counter the coins fly to the point they start from.
    glm::vec3 target = G::COINS_REWARD_EFFECT_POSITION;
    if (scoreView) {
        const glm::vec3 scorePosition = scoreView->getScorePosition();
        // Takes x and y from the counter but keeps the effect's own depth, so a counter at (2, 4,
        // 9) gives x 2 and y 4 and its 9 is ignored.
        target = {scorePosition.x, scorePosition.y, G::COINS_REWARD_EFFECT_POSITION.z};
        // Read before the coins are added: the count runs from the old total to the new one.
        scoreView->startScoreAnimationDelayed(G::SCORE_ANIMATION_WAIT, G::SCORE_ANIMATION_DURATION,
                                              coinsReward);
    }
    // Saved before the flight starts, so that closing the game during it keeps
    // the coins, and so that an effect which ends at once finds them saved.
    settings.score = saturatingAdd(settings.score, coinsReward);
    gameSettingsStoreManager->saveGameSettings(settings);
    // The branch without an effect calls the completion step directly; otherwise the views would
    // stay open and the command would never finish.
    if (coinsRewardEffectManager)
        coinsRewardEffectManager->startCoinsRewardEffect(G::COINS_REWARD_EFFECT_POSITION, target, coinsReward,
                                                         shared_from_this());
    else
        onCoinsRewardEffectComplete();
}

// Runs after the save in claimCoins, so closing here cannot lose the reward.
void LevelCompletedViewCommandHandler::onCoinsRewardEffectComplete() {
    if (uiViewsManager) uiViewsManager->closeView(G::LEVEL_COMPLETED_VIEW, G::VIEW_CLOSE_ANIMATION_LENGTH);
    if (uiViewsManager) uiViewsManager->closeView(G::SCORE_VIEW, G::VIEW_CLOSE_ANIMATION_LENGTH);
    // Undoes the registration made in execute, so that availability changes no longer reach this
    // handler after the claim.
    if (rewardedVideoProvider)
        rewardedVideoProvider->removeRewardedVideoAvailabilityChangedEventListener(weak_from_this());
    // Left until the views are closing and the listener is gone, because the next command may
    // start from this call.
    levelCompletedViewCommand->commandFinished();
}

void LevelCompletedViewCommandHandler::onClaimMultiplierClick() {}

void LevelCompletedViewCommandHandler::handleRewardedVideoComplete() {}

// Looks the view up on each event, because availability can change while the view is still waiting
// to open; without a matching view the event is dropped.
void LevelCompletedViewCommandHandler::rewardedVideoAvailabilityChangedEvent(bool available) {
    if (auto* view = uiViewsManager ? dynamic_cast<Views::LevelCompletedView*>(
                                          uiViewsManager->getView(G::LEVEL_COMPLETED_VIEW))
                                    : nullptr)
        view->rewardedVideoAvailabilityChanged(available);
}

}  // namespace Skyling::CommandHandlers
