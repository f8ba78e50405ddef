/*
 * Chooses the handler for a queued command by testing the command's runtime class against nine
 * known ones. init stores the scene's services as plain pointers, and createCommandHandler passes
 * each new handler just the ones its constructor takes, so init has to run before the first
 * command arrives. The pointers are read at the moment a handler is built; calling init again
 * affects later handlers only. The command is not given to the constructor: the handler receives
 * it through execute.
 */
#include "game/flow/GameCommandHandlerFactory.h"

#include "game/flow/GdprViewCommandHandler.h"
#include "game/flow/HomeViewCommandHandler.h"
#include "game/flow/LevelCompletedCommandHandler.h"
#include "game/flow/LevelCompletedViewCommandHandler.h"
#include "game/flow/LevelFailedCommandHandler.h"
#include "game/flow/LevelFailedViewCommandHandler.h"
#include "game/flow/LevelLoadCommandHandler.h"
#include "game/flow/RateViewCommandHandler.h"
#include "game/flow/ShopViewCommandHandler.h"
#include "game/flow/commands/GdprViewCommand.h"
#include "game/flow/commands/HomeViewCommand.h"
#include "game/flow/commands/LevelCompletedCommand.h"
#include "game/flow/commands/LevelCompletedViewCommand.h"
#include "game/flow/commands/LevelFailedCommand.h"
#include "game/flow/commands/LevelFailedViewCommand.h"
#include "game/flow/commands/LevelLoadCommand.h"
#include "game/flow/commands/RateViewCommand.h"
#include "game/flow/commands/ShopViewCommand.h"

namespace Skyling::CommandHandlers {

using GameFramework::Commands::Command;
using GameFramework::Commands::CommandHandler;

// The trailing underscores keep the parameters apart from the public fields of the same names. A
// null is stored as it is, and handlers differ in what they accept: HomeViewCommandHandler checks
// the views, player and analytics managers before use but calls the settings store and commands
// manager directly, while LevelCompletedCommandHandler calls all four of its services unchecked.
void GameCommandHandlerFactory::init(
    GameFramework::Commands::CommandsManager* commandsManager_,
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager_,
    GameFramework::Views::UIViewsManager* uiViewsManager_, GameFramework::Ads::AdsManager* adsManager_,
    GameFramework::Ads::RewardedVideoProvider* rewardedVideoProvider_,
    GameFramework::Effects::CoinsRewardEffectManager* coinsRewardEffectManager_,
    PlayerNS::PlayerManagerScript* playerManager_, CharacterFactoryScript* characterFactoryScript_,
    PlayerBalloons::PlayerBalloonsManagerScript* playerBalloonsManager_,
    Camera::MainCameraManagerScript* cameraManager_,
    GameFramework::Analytics::AnalyticsManager* analyticsManager_,
    Camera::UICameraManagerScript* uiCameraManager_) {
    commandsManager = commandsManager_;
    gameSettingsStoreManager = gameSettingsStoreManager_;
    uiViewsManager = uiViewsManager_;
    adsManager = adsManager_;
    rewardedVideoProvider = rewardedVideoProvider_;
    coinsRewardEffectManager = coinsRewardEffectManager_;
    playerManager = playerManager_;
    characterFactoryScript = characterFactoryScript_;
    playerBalloonsManager = playerBalloonsManager_;
    cameraManager = cameraManager_;
    analyticsManager = analyticsManager_;
    uiCameraManager = uiCameraManager_;
}

// Returns null both for an empty pointer and for a class not listed here, so the caller has to
// expect null. A new command class needs its own branch; if it derives from a listed one, its test
// must come before the base's, because dynamic_cast also matches derived objects.
std::shared_ptr<CommandHandler> GameCommandHandlerFactory::createCommandHandler(
    const std::shared_ptr<Command>& command) {
    // The raw pointer is only for the type tests; the caller's shared_ptr keeps the command alive
    // meanwhile.
    Command* c = command.get();
    if (!c) return nullptr;
    // Tested in this order; the first class that matches decides.
    if (dynamic_cast<Commands::HomeViewCommand*>(c))
        return std::make_shared<HomeViewCommandHandler>(gameSettingsStoreManager, uiViewsManager,
                                                        playerManager, analyticsManager, commandsManager);
    if (dynamic_cast<Commands::GdprViewCommand*>(c))
        return std::make_shared<GdprViewCommandHandler>(gameSettingsStoreManager, uiViewsManager);
    if (dynamic_cast<Commands::LevelLoadCommand*>(c))
        return std::make_shared<LevelLoadCommandHandler>(gameSettingsStoreManager);
    if (dynamic_cast<Commands::RateViewCommand*>(c))
        return std::make_shared<RateViewCommandHandler>(gameSettingsStoreManager, uiViewsManager);
    // The command that ends the level gets the player and camera; the view command below gets the
    // interface, ad and reward services instead.
    if (dynamic_cast<Commands::LevelCompletedCommand*>(c))
        return std::make_shared<LevelCompletedCommandHandler>(gameSettingsStoreManager, playerManager,
                                                              cameraManager, analyticsManager);
    if (dynamic_cast<Commands::LevelCompletedViewCommand*>(c))
        return std::make_shared<LevelCompletedViewCommandHandler>(gameSettingsStoreManager, uiViewsManager,
                                                                  adsManager, rewardedVideoProvider,
                                                                  coinsRewardEffectManager);
    // Takes the balloons manager where the completed handler takes the settings store.
    if (dynamic_cast<Commands::LevelFailedCommand*>(c))
        return std::make_shared<LevelFailedCommandHandler>(playerManager, playerBalloonsManager,
                                                           cameraManager, analyticsManager);
    if (dynamic_cast<Commands::LevelFailedViewCommand*>(c))
        return std::make_shared<LevelFailedViewCommandHandler>(
            gameSettingsStoreManager, uiViewsManager, adsManager, rewardedVideoProvider, playerManager);
    // The only branch that passes on the character factory and the interface camera.
    if (dynamic_cast<Commands::ShopViewCommand*>(c))
        return std::make_shared<ShopViewCommandHandler>(
            gameSettingsStoreManager, uiViewsManager, playerManager, characterFactoryScript, adsManager,
            rewardedVideoProvider, coinsRewardEffectManager, analyticsManager, uiCameraManager);
    return nullptr;
}

}  // namespace Skyling::CommandHandlers
