/*
 * Runs one level scene from load to end. awake() finds the scene's objects, start() builds the
 * model and the services around them, and update() then moves the player, the balloons and the
 * camera, in that order. Contacts come in through the handler methods, which pass them to the
 * balloons manager or the touched object, or end the level by issuing a list of commands. The
 * parts share one GameModel, whose levelState decides whether the progress view is refreshed and
 * whether the level may still end. The handlers for gems and for the level's end use the model
 * unchecked, so start() must have run first.
 */
#include "game/core/GameManagerScript.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Helper.h"
#include "game/flow/GameCommandHandlerFactory.h"
#include "game/flow/commands/HomeViewCommand.h"
#include "game/flow/commands/LevelCompletedCommand.h"
#include "game/flow/commands/LevelCompletedViewCommand.h"
#include "game/flow/commands/LevelFailedCommand.h"
#include "game/flow/commands/LevelFailedViewCommand.h"
#include "game/flow/commands/LevelLoadCommand.h"
#include "game/flow/commands/RateViewCommand.h"
#include "game/framework/ads/IronSourceAdsManager.h"
#include "game/framework/analytics/AnalyticsManager.h"
#include "game/framework/commands/DefaultCommandsManager.h"
#include "game/framework/effects/CoinsRewardEffectManager.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/input/LeftRightTouchInputManager.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/FansLineScript.h"
#include "game/hazards/GemScript.h"
#include "game/hazards/LevelEndScript.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/MainCameraManagerScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/UICameraManagerScript.h"
#include "game/views/LevelProgressViewData.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace Skyling;
using GameFramework::Commands::Command;

// Everything the scene start creates that belongs to this scene.
struct GameManagerScript::Services {
    std::unique_ptr<GameFramework::Effects::CoinsRewardEffectManager> coinsRewardEffectManager;
    std::unique_ptr<GameFramework::Views::DefaultUIViewsManager> uiViewsManager;
    // Declared before gameSettingsStoreManager, which is built on a reference to it. Members are
    // destroyed in reverse order, so the user of that reference goes first.
    std::unique_ptr<GameFramework::SettingsStore::DefaultSettingsStoreManager> settingsStoreManager;
    std::unique_ptr<GameFramework::SettingsStore::GameSettingsStoreManager> gameSettingsStoreManager;
    std::unique_ptr<GameFramework::Analytics::AnalyticsManager> analyticsManager;
    // Handed to the commands manager as a shared_ptr, so it is held here the same way.
    std::shared_ptr<CommandHandlers::GameCommandHandlerFactory> commandHandlerFactory;
    // Stays empty until the first refresh in update().
    std::shared_ptr<Skyling::Views::LevelProgressViewData> levelProgressViewData;
};

// Constructor and destructor are defaulted here and not in the header, because the unique_ptr
// members need the complete types to delete what they hold, and the header only forward-declares
// them.
GameManagerScript::GameManagerScript() = default;
// gameModel is declared before commandsManager and services_, so both of those are released while
// the model still exists. Keep that order: they are given raw pointers into it.
GameManagerScript::~GameManagerScript() = default;

// Exposes the template references under these names. start() hands them to the effect manager and
// the views manager, so they have to be filled in before it runs.
void GameManagerScript::describe(Engine::Fields& f) {
    f.field("coinsRewardEffectTemplate", coinsRewardEffectTemplate);
    f.field("homeViewTemplate", homeViewTemplate);
    f.field("levelFailedViewTemplate", levelFailedViewTemplate);
    f.field("levelCompletedViewTemplate", levelCompletedViewTemplate);
    f.field("levelProgressViewTemplate", levelProgressViewTemplate);
    f.field("rateViewTemplate", rateViewTemplate);
    f.field("gdprViewTemplate", gdprViewTemplate);
    f.field("shopViewTemplate", shopViewTemplate);
    f.field("scoreViewTemplate", scoreViewTemplate);
}

// Looks up the five objects start() uses without a null check and throws one error if any is
// absent. The UI camera and the level end are not among them; start() looks those up itself.
void GameManagerScript::awake() {
    // A level scene without these cannot start. Said while it loads, the game
    // can go back to the first level instead of failing at the first step.
    Engine::Scene& s = *scene();
    playerManager = s.findObjectOfType<PlayerNS::PlayerManagerScript>();
    playerBalloonsManager = s.findObjectOfType<PlayerBalloons::PlayerBalloonsManagerScript>();
    mainCameraManager = s.findObjectOfType<Camera::MainCameraManagerScript>();
    balloonsFactory_ = s.findObjectOfType<BalloonsFactoryScript>();
    characterFactory_ = s.findObjectOfType<CharacterFactoryScript>();
    // Collects the names of all absent types, so one error reports the whole list. Without a
    // camera manager and a balloons factory it reads "MainCameraManagerScript,
    // BalloonsFactoryScript".
    std::string missing;
    const auto need = [&missing](bool found, const char* type) {
        // The separator goes in front of each name but the first.
        if (!found) missing += (missing.empty() ? "" : ", ") + std::string(type);
    };
    need(playerManager, "PlayerManagerScript");
    need(playerBalloonsManager, "PlayerBalloonsManagerScript");
    need(mainCameraManager, "MainCameraManagerScript");
    need(balloonsFactory_, "BalloonsFactoryScript");
    need(characterFactory_, "CharacterFactoryScript");
    if (missing.empty()) return;
    // There may be no current content library; the error then names the scene instead of its file.
    const Engine::ContentLibrary* content = Engine::ContentLibrary::current();
    throw Engine::ContentError(content ? content->sceneFile(s.name()) : s.name(), "/nodes",
                               "a level scene needs a node with each of " + missing + "; none has one");
}

// Static, so a scene can be checked without a manager instance, which matters because having none
// is one of the errors it reports.
void GameManagerScript::checkLevelScene(const Engine::Scene& scene, const std::string& file) {
    const std::string& name = scene.name();
    constexpr std::string_view PREFIX = "Level", SUFFIX = "Scene";
    // The strict length test demands at least one character between prefix and suffix, and keeps
    // the two from overlapping in the range all_of scans. "Level12Scene" has 12 characters against
    // 10, and its middle "12" is all digits, so it counts. "LevelScene" has exactly 10 and does
    // not, nor does "LevelEndScene", whose middle is not a number.
    const bool levelScene = name.size() > PREFIX.size() + SUFFIX.size() && name.starts_with(PREFIX) &&
                            name.ends_with(SUFFIX) &&
                            std::all_of(name.begin() + PREFIX.size(), name.end() - SUFFIX.size(),
                                        [](char c) { return c >= '0' && c <= '9'; });
    if (!levelScene) return;
    std::vector<GameManagerScript*> managers;
    scene.findObjectsOfType(managers);
    // Without one nothing would ever start; with two, both would run the level.
    if (managers.size() != 1)
        throw Engine::ContentError(file, "/nodes",
                                   "a level scene needs exactly one active GameManagerScript; it has " +
                                       std::to_string(managers.size()));
}

// The order of the steps below matters: stores before settings, settings before what depends on
// them, the managers of the scene before the command handlers that receive them, and the first
// command last.
void GameManagerScript::start() {
    Helper::Log(std::string(Engine::AppInfo::companyName()) + " " +
                std::string(Engine::AppInfo::productName()));
    Engine::Time::setTargetFrameRate(60);

    // Has to exist before anything else here, since the objects made below are stored in it.
    services_ = std::make_unique<Services>();
    services_->settingsStoreManager =
        std::make_unique<GameFramework::SettingsStore::DefaultSettingsStoreManager>(
            Engine::Preferences::store());
    services_->gameSettingsStoreManager =
        std::make_unique<GameFramework::SettingsStore::GameSettingsStoreManager>(
            *services_->settingsStoreManager);

    // update() does nothing until this model exists. The stored settings are read straight into
    // it, so the vibration switch and the logged level number must come after the read.
    gameModel = std::make_unique<Model::GameModel>();
    services_->gameSettingsStoreManager->readGameSettings(gameModel->gameSettings);
    GameFramework::Vibrations::VibrationsManager::setVibrations(gameModel->gameSettings.vibrate);
    Helper::Log("Loading level " + std::to_string(gameModel->gameSettings.level));

    // The player, cluster, camera and factories were found in awake().
    Engine::Scene& s = *scene();
    // Either lookup may give null. Without a UI camera the effect manager and the views manager
    // below get null for its node and camera; the level end goes to the player manager as found.
    auto* uiCameraManagerScript = s.findObjectOfType<Camera::UICameraManagerScript>();
    auto* levelEndScript = s.findObjectOfType<LevelEndScript>();

    touchInputManager =
        std::make_unique<GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouchInputManager>();
    // Kept as a plain pointer, because the instance is not owned by this scene and must not be
    // deleted with it.
    adsManager = GameFramework::Ads::IronSourceAdsManager::getInstance(GameConstants::IRONSOURCE_APP_KEY);
    services_->analyticsManager = std::make_unique<GameFramework::Analytics::AnalyticsManager>();
    services_->coinsRewardEffectManager = std::make_unique<GameFramework::Effects::CoinsRewardEffectManager>(
        coinsRewardEffectTemplate, uiCameraManagerScript ? uiCameraManagerScript->node() : nullptr);

    // The player is initialised first, because the balloons manager and the camera manager are
    // both handed the player manager next. Passing this object makes it the receiver of the
    // collision callbacks.
    playerManager->onLevelInit(gameModel.get(), this, characterFactory_, levelEndScript);
    // Gets only the player record, by a pointer into the model, so that pointer is good for as
    // long as the model lives.
    playerBalloonsManager->onLevelInit(&gameModel->player, playerManager, this, balloonsFactory_);
    mainCameraManager->onLevelInit(playerManager);

    services_->uiViewsManager = std::make_unique<GameFramework::Views::DefaultUIViewsManager>(
        this, uiCameraManagerScript ? uiCameraManagerScript->getUICamera() : nullptr,
        uiCameraManagerScript ? uiCameraManagerScript->node() : nullptr);
    // A non-owning shortcut for update() and the handler factory; services_ keeps the object
    // alive.
    uiViewsManager = services_->uiViewsManager.get();
    // Each template is registered under a constant that serves as its key. update() asks for the
    // progress view by the same constant, so the two must match.
    uiViewsManager->addView(GameConstants::HOME_VIEW, homeViewTemplate);
    uiViewsManager->addView(GameConstants::LEVEL_FAILED_VIEW, levelFailedViewTemplate);
    uiViewsManager->addView(GameConstants::LEVEL_COMPLETED_VIEW, levelCompletedViewTemplate);
    uiViewsManager->addView(GameConstants::LEVEL_PROGRESS_VIEW, levelProgressViewTemplate);
    uiViewsManager->addView(GameConstants::RATE_VIEW, rateViewTemplate);
    uiViewsManager->addView(GameConstants::GDPR_VIEW, gdprViewTemplate);
    uiViewsManager->addView(GameConstants::SHOP_VIEW, shopViewTemplate);
    uiViewsManager->addView(GameConstants::SCORE_VIEW, scoreViewTemplate);

    // The factory and the commands manager need each other, so this takes three steps: create the
    // factory empty, build the commands manager from it, then give the factory the manager through
    // init(). Nothing may be executed before init().
    services_->commandHandlerFactory = std::make_shared<CommandHandlers::GameCommandHandlerFactory>();
    commandsManager =
        std::make_shared<GameFramework::Commands::DefaultCommandsManager>(services_->commandHandlerFactory);
    // The commands manager goes in as a raw pointer, so this call does not make the two own each
    // other. adsManager fills two parameters in a row; it is not a repeated argument to remove.
    services_->commandHandlerFactory->init(
        commandsManager.get(), services_->gameSettingsStoreManager.get(), uiViewsManager, adsManager,
        adsManager, services_->coinsRewardEffectManager.get(), playerManager, characterFactory_,
        playerBalloonsManager, mainCameraManager, services_->analyticsManager.get(), uiCameraManagerScript);
    commandsManager->execute({std::make_shared<Commands::HomeViewCommand>(gameModel.get())});
    // The model already begins in this state; setting it here makes it hold after execute()
    // returns as well. Neither end of the level is accepted until something sets LevelPlaying.
    gameModel->levelState = Model::LevelState::LevelLoaded;
}

// The player moves first, from this frame's touch, then the balloons, and the camera last, so each
// step works with the positions the one before it left. Movement runs in every level state; only
// the progress view depends on LevelPlaying.
void GameManagerScript::update() {
    // The model is created in start(), so a call before that has nothing to update.
    if (!gameModel) return;
    const auto touch = touchInputManager->getTouchInput();
    playerManager->updatePlayerMovement(touch);
    playerBalloonsManager->updateBalloonsMovement();
    mainCameraManager->updateCameraPosition();
    if (gameModel->levelState == Model::LevelState::LevelPlaying) {
        // One data object for the scene: it only points at the model, and a
        // new one every frame would allocate in the play loop.
        if (auto* view = uiViewsManager->getView(GameConstants::LEVEL_PROGRESS_VIEW)) {
            // Created at the first refresh and passed again in later frames.
            if (!services_->levelProgressViewData)
                services_->levelProgressViewData =
                    std::make_shared<Skyling::Views::LevelProgressViewData>(gameModel.get());
            view->refreshPresentation(services_->levelProgressViewData, nullptr);
        }
    }
}

void GameManagerScript::onApplicationPause(bool paused) {
    // adsManager is null until start() has fetched it, and a pause can come earlier.
    if (adsManager) adsManager->onPauseChanged(paused);
}

void GameManagerScript::handleBallonCollected(PlayerBalloons::BalloonScript* balloonScript) {
    playerBalloonsManager->startCollectingBalloon(balloonScript);
}

// Adds one to the level's count for each call, so a gem should be reported once.
void GameManagerScript::handleGemCollected(GemScript* gemScript) {
    gemScript->collectGem();
    gameModel->player.collectedGems += 1;
}

// The trigger object itself starts the enemy; it is given the balloons manager so that it can act
// on the balloons. The suck tube handler works the same way.
void GameManagerScript::handleCubeWallEnemyTrigger(CubeButtonScript* enemyTriggerScript) {
    enemyTriggerScript->activateEnemy(playerBalloonsManager);
}

void GameManagerScript::handleSuckTubeEnemyTrigger(FansLineScript* suckTubeTriggerScript) {
    suckTubeTriggerScript->activateEnemy(playerBalloonsManager);
}

// Unlike the two triggers above, this receives the balloon that was hit and has only that one
// popped.
void GameManagerScript::handleSpikeEnemyTrigger(PlayerBalloons::BalloonScript* balloonScript) {
    playerBalloonsManager->popBalloon(balloonScript);
}

// Logs before it checks the state, so repeated and late calls show in the log even though they
// change nothing.
void GameManagerScript::handleLevelFailed() {
    Helper::Log("LEVEL FAILED");
    if (gameModel->levelState == Model::LevelState::LevelFailed) return;
    // A level ends once: a character lost in the air may still fall onto the
    // level end, and one that has finished may still leave the bounds.
    if (gameModel->levelState != Model::LevelState::LevelPlaying) return;
    // The commands take a raw pointer to the model; this object remains its owner.
    Model::GameModel* model = gameModel.get();
    // One list holds the whole ending: the failure, its view, then the level load.
    commandsManager->execute({std::make_shared<Commands::LevelFailedCommand>(model),
                              std::make_shared<Commands::LevelFailedViewCommand>(model),
                              std::make_shared<Commands::LevelLoadCommand>(model)});
}

// Accepts only the first finish of a level being played, with the same state checks as
// handleLevelFailed().
void GameManagerScript::handelLevelCompleted(LevelEndScript* levelCompletedScript) {
    if (gameModel->levelState == Model::LevelState::LevelCompleted) return;
    if (gameModel->levelState != Model::LevelState::LevelPlaying) return;
    // Taken from the player's z position at the moment of contact and stored before the commands
    // are issued, so their handlers find it in the model.
    gameModel->player.levelEndMultiplier =
        levelCompletedScript->getMultiplier(playerManager->getPlayerPosition().z);
    Model::GameModel* model = gameModel.get();
    // Same shape as the failed ending, with the rate view placed between the completed view and
    // the level load.
    commandsManager->execute({std::make_shared<Commands::LevelCompletedCommand>(model),
                              std::make_shared<Commands::LevelCompletedViewCommand>(model),
                              std::make_shared<Commands::RateViewCommand>(model),
                              std::make_shared<Commands::LevelLoadCommand>(model)});
}
