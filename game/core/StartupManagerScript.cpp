/*
 * Reads the stored settings and issues either a level load alone or the consent view followed by
 * the load. start() builds the stores, the views manager, the model and the commands so that each
 * finds what it is built on, and keeps them all in services_. The accessors at the end lend out
 * parts of that struct. The attribution connection is made in start() and again at each resume.
 */
#include "game/core/StartupManagerScript.h"

#include "engine/core/Log.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TrackingAuthorization.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/flow/GameCommandHandlerFactory.h"
#include "game/flow/commands/GdprViewCommand.h"
#include "game/flow/commands/LevelLoadCommand.h"
#include "game/framework/commands/DefaultCommandsManager.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/player/UICameraManagerScript.h"

using namespace Skyling;

// Everything the start creates; it ends with the start-up scene.
struct StartupManagerScript::Services {
    // Must stay ahead of gameSettingsStoreManager, which holds on to it by reference and is
    // destroyed first.
    std::unique_ptr<GameFramework::SettingsStore::DefaultSettingsStoreManager> settingsStoreManager;
    std::unique_ptr<GameFramework::SettingsStore::GameSettingsStoreManager> gameSettingsStoreManager;
    std::unique_ptr<GameFramework::Views::DefaultUIViewsManager> uiViewsManager;
    std::unique_ptr<Model::GameModel> gameModel;
    std::shared_ptr<CommandHandlers::GameCommandHandlerFactory> commandHandlerFactory;
    // Declared last and so released first, before the factory and the model its commands work
    // with.
    std::shared_ptr<GameFramework::Commands::DefaultCommandsManager> commandsManager;
};

StartupManagerScript::StartupManagerScript() = default;
// Defined where Services is complete, as the unique_ptr must be able to delete it.
StartupManagerScript::~StartupManagerScript() = default;

void StartupManagerScript::describe(Engine::Fields& f) {
    f.field("gdprViewTemplate", gdprViewTemplate);
}

// A missing UI camera is only logged here, and the views manager gets null for the camera and its
// node. The scene can therefore still go on to the level load.
void StartupManagerScript::start() {
    auto* uiCameraManager = scene()->findObjectOfType<Camera::UICameraManagerScript>();
    if (!uiCameraManager)
        Engine::Log::error(
            "StartupManagerScript: the start-up scene has no UICameraManagerScript; "
            "the consent view is drawn without the UI camera");

    services_ = std::make_unique<Services>();
    services_->settingsStoreManager =
        std::make_unique<GameFramework::SettingsStore::DefaultSettingsStoreManager>(
            Engine::Preferences::store());
    services_->gameSettingsStoreManager =
        std::make_unique<GameFramework::SettingsStore::GameSettingsStoreManager>(
            *services_->settingsStoreManager);

    services_->uiViewsManager = std::make_unique<GameFramework::Views::DefaultUIViewsManager>(
        this, uiCameraManager ? uiCameraManager->getUICamera() : nullptr,
        uiCameraManager ? uiCameraManager->node() : nullptr);
    // The only view registered, so it is the only one commands in this scene can show.
    services_->uiViewsManager->addView(GameConstants::GDPR_VIEW, gdprViewTemplate);

    services_->gameModel = std::make_unique<Model::GameModel>();
    services_->gameSettingsStoreManager->readGameSettings(services_->gameModel->gameSettings);

    // Only the store and the views: consent and the level load need nothing else.
    services_->commandHandlerFactory = std::make_shared<CommandHandlers::GameCommandHandlerFactory>();
    // The arguments stand in the same order as in GameManagerScript::start(). Only the second and
    // third are set, so a command added to this scene must have a handler that manages with the
    // settings store and the views.
    services_->commandHandlerFactory->init(nullptr, services_->gameSettingsStoreManager.get(),
                                           services_->uiViewsManager.get(), nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    services_->commandsManager =
        std::make_shared<GameFramework::Commands::DefaultCommandsManager>(services_->commandHandlerFactory);

    Model::GameModel* model = services_->gameModel.get();
    // The settings were read into the model above; reading them later would make this test see the
    // default value.
    if (model->gameSettings.acceptedGdpr) {
        services_->commandsManager->execute({std::make_shared<Commands::LevelLoadCommand>(model)});
    } else {
        // Asked before the consent view is issued, and only on this path, so a player who has
        // already accepted is not sent through it here.
        RequestAuthorizationTracking();
        services_->commandsManager->execute({std::make_shared<Commands::GdprViewCommand>(model),
                                             std::make_shared<Commands::LevelLoadCommand>(model)});
    }
    TenjinConnect();
}

void StartupManagerScript::onApplicationPause(bool paused) {
    // Acts on the return to the foreground only; going to the background does nothing.
    if (!paused) TenjinConnect();
}

void StartupManagerScript::RequestAuthorizationTracking() {
    Engine::TrackingAuthorization::request();
}

void StartupManagerScript::TenjinConnect() {
    Engine::Attribution::getInstance(GameConstants::TENJIN_API_KEY).connect();
}

// Null until start() has created services_. The pointer is lent, not given: it ends with this
// object, and the same holds for the two accessors below.
Skyling::Model::GameModel* StartupManagerScript::gameModel() const {
    return services_ ? services_->gameModel.get() : nullptr;
}

GameFramework::Views::DefaultUIViewsManager* StartupManagerScript::uiViewsManager() const {
    return services_ ? services_->uiViewsManager.get() : nullptr;
}

GameFramework::Commands::CommandsManager* StartupManagerScript::commandsManager() const {
    return services_ ? services_->commandsManager.get() : nullptr;
}
