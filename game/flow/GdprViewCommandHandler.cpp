/*
 * Runs the consent screen for one command. execute clears and saves the stored consent, then opens
 * the view with this handler as its callback; the command stays pending while the player reads.
 * Accepting is what writes the consent back and finishes the command, while the terms and privacy
 * buttons only open a page.
 */
#include "game/flow/GdprViewCommandHandler.h"

#include "engine/platform/DateFormatter.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/flow/commands/GdprViewCommand.h"
#include "game/framework/commands/Command.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/UIViewsManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/views/GdprViewData.h"

namespace Skyling::CommandHandlers {

GdprViewCommandHandler::GdprViewCommandHandler(
    GameFramework::SettingsStore::GameSettingsStoreManager* gameSettingsStoreManager,
    GameFramework::Views::UIViewsManager* uiViewsManager)
    : gameSettingsStoreManager(gameSettingsStoreManager), uiViewsManager(uiViewsManager) {}

// Valid only after execute has stored the command. The static_cast relies on the dynamic_cast
// there, which throws std::bad_cast for another class.
Model::GameModel& GdprViewCommandHandler::model() const {
    return *static_cast<Commands::GdprViewCommand&>(*gdprViewCommand).gameModel;
}

void GdprViewCommandHandler::execute(std::shared_ptr<GameFramework::Commands::Command> command) {
    (void)dynamic_cast<Commands::GdprViewCommand&>(*command);  // any other class is a bug
    // Kept for the clicks that come after execute returns. The parameter is empty from here on, so
    // model() reads the field.
    gdprViewCommand = std::move(command);
    // Reviewing consent withdraws it until the player accepts again.
    auto& settings = model().gameSettings;
    settings.acceptedGdpr = false;
    settings.acceptedGdprDate = "";
    // Saved before the view opens, so quitting without accepting leaves the consent withdrawn.
    gameSettingsStoreManager->saveGameSettings(settings);
    if (uiViewsManager)
        uiViewsManager->openView(GameConstants::GDPR_VIEW, std::make_shared<Views::GdprViewData>(),
                                 shared_from_this(), GameConstants::GDPR_VIEW_SORTING_LAYER);
}

void GdprViewCommandHandler::onGdprAcceptClick() {
    auto& settings = model().gameSettings;
    settings.acceptedGdpr = true;
    // The language is read at the moment of the click, and the date is stored as finished text, so
    // a later language change does not alter it.
    settings.acceptedGdprDate =
        Engine::DateFormatter::longDateUtcToday(I18N::LanguageManager::getInstance().getLanguageCode());
    gameSettingsStoreManager->saveGameSettings(settings);
    if (uiViewsManager)
        uiViewsManager->closeView(GameConstants::GDPR_VIEW, GameConstants::VIEW_CLOSE_ANIMATION_LENGTH);
    // Comes last, so that whatever follows this command finds the consent already saved.
    gdprViewCommand->commandFinished();
}

void GdprViewCommandHandler::onTermsClick() {
    Engine::UrlOpener::open(GameConstants::VANTOR_APPS_TERMS_URL);
}

void GdprViewCommandHandler::onPrivacyClick() {
    Engine::UrlOpener::open(GameConstants::VANTOR_APPS_PRIVACY_URL);
}

}  // namespace Skyling::CommandHandlers
