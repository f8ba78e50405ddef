/*
 * Opens the home screen and coin counter, then reacts to the home buttons through the stored
 * command's model. Play swaps these views for the progress view and moves the level from
 * LevelLoaded to LevelPlaying. Vibration is toggled in the saved settings, while consent and shop
 * are queued as commands of their own. execute has to come first, since the play, vibration,
 * consent and shop buttons need the model it makes reachable.
 */
#include "game/flow/HomeViewCommandHandler.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Helper.h"
#include "game/flow/commands/GdprViewCommand.h"
#include "game/flow/commands/HomeViewCommand.h"
#include "game/flow/commands/ShopViewCommand.h"
#include "game/framework/analytics/AnalyticsManager.h"
#include "game/framework/commands/CommandsManager.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/UIViewsManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/views/HomeViewData.h"
#include "game/views/LevelProgressViewData.h"
#include "game/views/ScoreViewData.h"

#include <string>

namespace Skyling::CommandHandlers {

HomeViewCommandHandler::HomeViewCommandHandler(
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
    GameFramework::Views::UIViewsManager* uiViewsManager, PlayerNS::PlayerManagerScript* playerManager,
    GameFramework::Analytics::AnalyticsManager* analyticsManager,
    GameFramework::Commands::CommandsManager* commandsManager)
    : gameSettingsStoreManager(gameSettingsStoreManager),
      uiViewsManager(uiViewsManager),
      playerManager(playerManager),
      analyticsManager(analyticsManager),
      commandsManager(commandsManager) {}

// Looks the model up through the command each time, so it must not be called before execute. The
// unchecked cast is sound because execute has already tested the class.
Model::GameModel& HomeViewCommandHandler::model() const {
    return *static_cast<Commands::HomeViewCommand&>(*homeViewCommand).gameModel;
}

void HomeViewCommandHandler::execute(std::shared_ptr<GameFramework::Commands::Command> command) {
    (void)dynamic_cast<Commands::HomeViewCommand&>(*command);  // any other class is a bug
    // Must precede the model() calls below, which read this field.
    homeViewCommand = std::move(command);
    // The home view opens after a wait and gets this handler as callback; the counter below opens
    // without a delay and gets none, since it sends nothing back here.
    if (uiViewsManager)
        uiViewsManager->openViewDelayed(GameConstants::HOME_VIEW,
                                        std::make_shared<Views::HomeViewData>(&model()), shared_from_this(),
                                        GameConstants::HOME_VIEW_OPEN_WAIT_TIME);
    if (uiViewsManager)
        uiViewsManager->openView(GameConstants::SCORE_VIEW, std::make_shared<Views::ScoreViewData>(&model()),
                                 nullptr, GameConstants::SCORE_VIEW_SORTING_LAYER);
}

// Two quick taps start one level: the first finds LevelLoaded and leaves LevelPlaying behind, the
// second finds LevelPlaying and returns before it touches a view or logs an event. The two log
// lines precede that test, so ignored taps show up in the log too.
void HomeViewCommandHandler::onPlayClick() {
    Helper::Log(std::string(Engine::AppInfo::companyName()) + " " +
                std::string(Engine::AppInfo::productName()));
    Helper::Log("Start Level!");
    Model::GameModel& m = model();
    // A level that is already running, won or lost is not started again.
    if (m.levelState != Model::LevelState::LevelLoaded) return;
    if (uiViewsManager)
        uiViewsManager->closeView(GameConstants::HOME_VIEW, GameConstants::VIEW_CLOSE_ANIMATION_LENGTH);
    if (uiViewsManager)
        uiViewsManager->closeView(GameConstants::SCORE_VIEW, GameConstants::VIEW_CLOSE_ANIMATION_LENGTH);
    if (uiViewsManager)
        uiViewsManager->openView(GameConstants::LEVEL_PROGRESS_VIEW,
                                 std::make_shared<Views::LevelProgressViewData>(&m), nullptr);
    if (playerManager) playerManager->onLevelStart();
    // Set after onLevelStart, so the player manager still sees LevelLoaded during that call.
    m.levelState = Model::LevelState::LevelPlaying;
    // Reports levelDisplay, the same number that the completed event sends, so the two events can
    // be matched.
    if (analyticsManager)
        analyticsManager->logLevelStartEvent(GameConstants::ANALYTICS_LEVEL_START_EVENT,
                                             std::to_string(m.gameSettings.levelDisplay));
}

// Flips the setting, saves it, then applies it: from true, the store and the vibrations manager
// both receive false. With a null homeView the change still takes effect, but nothing is redrawn.
void HomeViewCommandHandler::onVibrateClick(GameFramework::Views::UIView* homeView) {
    auto& settings = model().gameSettings;
    settings.vibrate = !settings.vibrate;
    gameSettingsStoreManager->saveGameSettings(settings);
    GameFramework::Vibrations::VibrationsManager::setVibrations(settings.vibrate);
    // Fresh view data is built after the flip so that the button shows the new state.
    if (homeView)
        homeView->refreshPresentation(std::make_shared<Views::HomeViewData>(&model()), shared_from_this());
}

void HomeViewCommandHandler::onInstagramClick() {
    Engine::UrlOpener::open(GameConstants::VANTOR_APPS_INSTAGRAM_URL);
}

void HomeViewCommandHandler::onTikTokClick() {
    Engine::UrlOpener::open(GameConstants::VANTOR_APPS_TIKTOK_URL);
}

// The review runs as a separate command while the home command stays open. Its handler clears the
// stored consent as soon as it executes, so opening the review is enough to withdraw it.
void HomeViewCommandHandler::onGDPRClick() {
    commandsManager->execute({std::make_shared<Commands::GdprViewCommand>(&model())});
}

// Needs a commands manager, whereas analytics may be null: then the shop is still queued and only
// the click event is dropped.
void HomeViewCommandHandler::onShopClick() {
    commandsManager->execute({std::make_shared<Commands::ShopViewCommand>(&model())});
    if (analyticsManager) analyticsManager->logButtonClickShopEvent();
}

}  // namespace Skyling::CommandHandlers
