#pragma once

#include "game/framework/commands/CommandHandler.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/views/GdprViewCallback.h"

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

// Withdraws the stored consent, shows the consent view and records the
// acceptance with its date; completes only on acceptance.
class GdprViewCommandHandler final : public GameFramework::Commands::CommandHandler,
                                     public Views::GdprViewCallback,
                                     public GameFramework::Views::UIViewCallback,
                                     public std::enable_shared_from_this<GdprViewCommandHandler> {
public:
    GdprViewCommandHandler(GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
                           GameFramework::Views::UIViewsManager* uiViewsManager);

    void execute(std::shared_ptr<GameFramework::Commands::Command> gdprViewCommand) override;

    // The date is today's in UTC, as the long date of the current language.
    void onGdprAcceptClick() override;
    void onTermsClick() override;
    void onPrivacyClick() override;

    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager;
    GameFramework::Views::UIViewsManager* uiViewsManager;
    std::shared_ptr<GameFramework::Commands::Command> gdprViewCommand;

private:
    Model::GameModel& model() const;
};

}  // namespace Skyling::CommandHandlers
