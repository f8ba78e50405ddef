/*
 * Declares the handler behind the home screen, which is both the command's executor and the view's
 * button callback. The handler is passed to the view as a shared pointer to itself, so it has to
 * be created through std::make_shared or another shared_ptr owner.
 */
#pragma once

#include "game/framework/commands/CommandHandler.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/views/HomeViewCallback.h"

#include <memory>

namespace GameFramework::Commands {
class CommandsManager;
}
namespace GameFramework::SettingsStore {
class GameSettingsStoreManager;
}
namespace GameFramework::Views {
class UIViewsManager;
}
namespace GameFramework::Analytics {
class AnalyticsManager;
}
namespace Skyling::PlayerNS {
class PlayerManagerScript;
}
namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::CommandHandlers {

// Opens the home screen and the coin counter when a level scene starts and
// serves the home screen's buttons for the rest of the scene. It never
// reports completion: the home sequence stays open.
class HomeViewCommandHandler final : public GameFramework::Commands::CommandHandler,
                                     public Views::HomeViewCallback,
                                     public GameFramework::Views::UIViewCallback,
                                     public std::enable_shared_from_this<HomeViewCommandHandler> {
public:
    // Borrows every service. The settings store and commands manager must not be null when their
    // buttons are pressed; the other three are checked before use.
    HomeViewCommandHandler(GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
                           GameFramework::Views::UIViewsManager* uiViewsManager,
                           PlayerNS::PlayerManagerScript* playerManager,
                           GameFramework::Analytics::AnalyticsManager* analyticsManager,
                           GameFramework::Commands::CommandsManager* commandsManager);

    // Throws std::bad_cast if the command is not a HomeViewCommand.
    void execute(std::shared_ptr<GameFramework::Commands::Command> command) override;

    void onPlayClick() override;
    // The view passes itself in so that it can be redrawn with the new setting; null skips only
    // the redraw.
    void onVibrateClick(GameFramework::Views::UIView* homeView) override;
    void onInstagramClick() override;
    void onTikTokClick() override;
    void onGDPRClick() override;
    void onShopClick() override;

    // Empty until execute. Holding it keeps the command, and with it the path to the model,
    // available to later clicks.
    std::shared_ptr<GameFramework::Commands::Command> homeViewCommand;
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager;
    GameFramework::Views::UIViewsManager* uiViewsManager;
    PlayerNS::PlayerManagerScript* playerManager;
    GameFramework::Analytics::AnalyticsManager* analyticsManager;
    GameFramework::Commands::CommandsManager* commandsManager;

private:
    // Returns the command's own model, not a copy, so changes made through it are seen by everyone
    // who shares it.
    Model::GameModel& model() const;
};

}  // namespace Skyling::CommandHandlers
