/*
 * Declares the handler behind the rating question, which is both the command's handler and the
 * view's callback. Because it passes itself to the view with shared_from_this, it must be owned by
 * a std::shared_ptr before execute runs.
 */
#pragma once

#include "game/framework/commands/CommandHandler.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/views/RateViewCallback.h"

#include <memory>

namespace GameFramework::SettingsStore {
class GameSettingsStoreManager;
}
namespace GameFramework::Views {
class UIViewsManager;
}
namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::CommandHandlers {

// After a completed level 5 or 15 (the scene number) and until the player
// has rated, asks for a store rating; otherwise completes at once.
class RateViewCommandHandler final : public GameFramework::Commands::CommandHandler,
                                     public Views::RateViewCallback,
                                     public GameFramework::Views::UIViewCallback,
                                     public std::enable_shared_from_this<RateViewCommandHandler> {
public:
    // Takes the settings store first, although the fields below stand in the other order.
    RateViewCommandHandler(GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
                           GameFramework::Views::UIViewsManager* uiViewsManager);

    void execute(std::shared_ptr<GameFramework::Commands::Command> rateViewCommand) override;

    // Either button ends the command; they differ in whether the player counts as having rated.
    void onRateButtonClick() override;
    void onRateLaterButtonClick() override;

    GameFramework::Views::UIViewsManager* uiViewsManager;
    // Borrowed, and used without a null test when the player agrees to rate.
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager;
    std::shared_ptr<GameFramework::Commands::Command> rateViewCommand;

private:
    Model::GameModel& model() const;
};

}  // namespace Skyling::CommandHandlers
