/*
 * Sets up one run of the game and drives it step by step. start() claims the data folder, installs
 * the process-wide services, builds the content library and the runtime and loads the first scene;
 * it must return EXIT_OK before step() is called. Each step runs the runtime, then the ads, then a
 * check for failed saves. A scene that fails to load goes through sceneLoadFailed, both during
 * start and later, which falls back to the first level or records a fatal error. The lookups of
 * manager, model and views work on whichever scene is loaded now.
 */
#include "app/GameSession.h"

#include "app/UiTargets.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AdMediationSdk.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/CountingHapticDevice.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonlAnalyticsService.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TrackingAuthorization.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"
#include "game/GameTypes.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/core/GuiDebugConsole.h"
#include "game/core/Helper.h"
#include "game/core/StartupManagerScript.h"
#include "game/framework/analytics/AnalyticsManager.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/player/PlayerManagerScript.h"

#include <chrono>
#include <cstdlib>

GameSession::GameSession(RunOptions options) : options_(std::move(options)) {}

// The runtime goes first, while the services its scenes may still call are installed. The global
// pointers are then cleared because the objects behind them are members, destroyed after this
// body. The log closes last.
GameSession::~GameSession() {
    runtime_.reset();
    GameFramework::Vibrations::VibrationsManager::setHapticDevice(nullptr);
    Engine::AnalyticsService::setCurrent(nullptr);
    Engine::Preferences::setStore(nullptr);
    Helper::setConsoleSink({});
    Engine::Log::closeFile();
}

// The environment variable wins when it is set and not empty; otherwise the path built in under
// the same name is used.
static std::filesystem::path contentRoot() {
    if (const char* env = std::getenv("SKYLING_CONTENT_DIR"); env && *env) return env;
    return SKYLING_CONTENT_DIR;
}

int GameSession::start(std::string& message) {
    try {
        dataFolder_ = Engine::DataFolder::resolve(options_.dataDir);
    } catch (const std::exception& e) {
        message = e.what();
        return EXIT_BAD_ARGUMENT;
    }
    // Before anything in the folder is touched: the log is one of its files.
    folderLock_ = std::make_unique<Engine::DataFolderLock>();
    if (!folderLock_->acquire(dataFolder_, message)) return EXIT_BAD_ARGUMENT;
    Engine::Log::openFile(dataFolder_ / "skyling.log");

    // A given seed makes the random sequence repeatable, and 0 counts as given. Without one the
    // clock's tick count is used and logged below, so that the same seed can be passed in again.
    seed_ = options_.seed
                ? *options_.seed
                : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Engine::Random::seed(seed_);
    Engine::Log::info("Seed: " + std::to_string(seed_));

    if (!options_.language.empty() &&
        !Skyling::I18N::LanguageManager::setLanguageOverride(options_.language)) {
        message = "--language " + options_.language + ": not one of the twenty language codes";
        return EXIT_BAD_ARGUMENT;
    }

    // Texts pick their fonts (and the Chinese script) by the game's language.
    Engine::UiText::setCurrentLanguage(Skyling::I18N::LanguageManager::getInstance().getLanguageCode());

    store_ = Engine::PlatformServices::current().openPreferenceStore(dataFolder_);
    // Preset values go in before anything reads the store, so they override stored progress,
    // including the level that picks the first scene further down.
    for (const auto& [key, text] : options_.prefs) store_->setString(key, text);
    Engine::Preferences::setStore(store_.get());
    // Once: the game plays on with what could be read.
    if (!store_->unsavable().empty()) showProblem("Progress cannot be saved: " + store_->unsavable());
    // The baseline for watchStore: failures up to here, such as those from the presets above, are
    // not reported again on the first step.
    storeFailuresSeen_ = store_->failedSaves();

    haptics_ = std::make_unique<Engine::CountingHapticDevice>();
    GameFramework::Vibrations::VibrationsManager::setHapticDevice(haptics_.get());
    analytics_ = std::make_unique<Engine::JsonlAnalyticsService>(dataFolder_ / "analytics.jsonl");
    analytics_->setFailing(options_.analytics == "fail");
    Engine::AnalyticsService::setCurrent(analytics_.get());

    Engine::LocalAdService::Options ads;
    // Each value changes one setting; any other text leaves the ad service's defaults.
    if (options_.ads == "never") ads.neverAvailable = true;
    if (options_.ads == "fail") ads.failToShow = true;
    if (options_.ads == "twice") ads.reward = Engine::LocalAdService::RewardTiming::Twice;
    if (options_.ads == "late") ads.reward = Engine::LocalAdService::RewardTiming::AfterClose;
    if (options_.ads == "never-reward") ads.reward = Engine::LocalAdService::RewardTiming::Never;
    Engine::LocalAdService::shared().restart(ads);
    Engine::UrlOpener::setMode(options_.headless ? Engine::UrlOpener::Mode::Record
                                                 : Engine::UrlOpener::Mode::System);
    Engine::UrlOpener::clear();
    Engine::Attribution::resetCounters();
    Engine::TrackingAuthorization::resetCounters();

    Engine::Screen::setSize(options_.screenWidth, options_.screenHeight);
    // Needs the screen size set just above, since the safe area is worked out from it.
    applySafeArea();
    Engine::Input::reset();
    Engine::Time::reset();

    GuiDebugConsole::installLogSink();
    // The library is built on the registry and the runtime on the library, so this order matters
    // and all three are kept as members.
    types_ = std::make_unique<Engine::TypeRegistry>();
    registerGameTypes(*types_);
    std::vector<std::filesystem::path> roots{contentRoot()};
    for (const auto& extra : options_.extraContent) roots.emplace_back(extra);
    content_ = std::make_unique<Engine::ContentLibrary>(roots, *types_);
    Engine::RuntimeDefinition definition;
    configureGameLayers(definition.layers);
    runtime_ = std::make_unique<Engine::Runtime>(*content_, definition);
    uiEvents_ = std::make_unique<Engine::UiEventSystem>();
    // Input is brought to the new frame first, so that the UI events are routed from this step's
    // presses and not the last one's.
    runtime_->setInputPhase([this] {
        Engine::Input::beginFrame();
        if (Engine::Scene* scene = runtime_->scene()) uiEvents_->update(*scene);
    });
    // Installed before the first load below, so the opening scene is checked like every later one.
    runtime_->addSceneLoadedHook([this](Engine::Scene& scene) {
        GameManagerScript::checkLevelScene(scene, content_->sceneFile(scene.name()));
        uiEvents_->reset();
    });
    runtime_->setLoadFailedHandler([this](const std::string& scene, const Engine::ContentError& e) {
        sceneLoadFailed(scene, e.what());
    });

    // The order is the scene asked for, then StartupScene, then the level in the stored settings:
    // level 7 gives Level7Scene.
    std::string first = options_.scene;
    if (first.empty()) {
        if (content_->hasScene("StartupScene")) {
            first = "StartupScene";
        } else {
            GameFramework::SettingsStore::DefaultSettingsStoreManager settings(*store_);
            GameFramework::SettingsStore::GameSettingsStoreManager game(settings);
            GameFramework::SettingsStore::GameSettings s;
            game.readGameSettings(s);
            first = "Level" + std::to_string(s.level) + "Scene";
        }
    }
    // A scene asked for by name must load; the one the stored progress names
    // may fall back to the first level.
    const bool mayFallBack =
        options_.scene.empty() && first != FALLBACK_SCENE && content_->hasScene(FALLBACK_SCENE);
    // A missing scene passes here when a fallback exists; the load below then fails with a
    // ContentError and takes the fallback path.
    if (!content_->hasScene(first) && !mayFallBack) {
        message = "no scene named " + first;
        return EXIT_CONTENT;
    }
    try {
        runtime_->loadSceneNow(first);
    } catch (const Engine::ContentError& e) {
        if (!mayFallBack) {
            message = e.what();
            return EXIT_CONTENT;
        }
        // Logs the problem and puts it on show. It cannot set the fatal error here, as mayFallBack
        // has already established that the fallback exists and is a different scene. The direct
        // load that follows lets start() return with a scene in place.
        sceneLoadFailed(first, e.what());
        try {
            runtime_->loadSceneNow(FALLBACK_SCENE);
        } catch (const Engine::ContentError& fallback) {
            message = fallback.what();
            return EXIT_CONTENT;
        }
    }
    return EXIT_OK;
}

void GameSession::step() {
    // A press on the home screen made before the last step is lifted now.
    if (homePressPending_ && homePressFrame_ < Engine::Time::frameCount()) {
        Engine::Input::fingerUp(HOME_FINGER, homePress_.x, homePress_.y);
        homePressPending_ = false;
    }
    runtime_->step();
    Engine::AdMediationSdk::current().update(Engine::Time::deltaTime());
    watchStore();
    // Asked again after every step; it does nothing until a level stands loaded on its home
    // screen.
    if (options_.play) startPlaying();
}

Engine::PreferenceStore& GameSession::store() {
    return *store_;
}

// Compares failure counts, so several failed saves between two steps give one message. The new
// count is stored before the unsavable check, which keeps a silent failure from being looked at
// again.
void GameSession::watchStore() {
    if (store_->failedSaves() == storeFailuresSeen_) return;
    storeFailuresSeen_ = store_->failedSaves();
    // A store known to be unsavable has said so once already.
    if (store_->unsavable().empty()) showProblem("Progress could not be saved: " + store_->lastFailure());
}

// The list keeps every store problem, while the shown line holds only the latest and replaces a
// content problem still on show.
void GameSession::showProblem(const std::string& line) {
    storeProblems_.push_back(line);
    shownProblem_ = line;
    shownProblemIsContent_ = false;
    problemShownUntil_ = Engine::Time::time() + PROBLEM_SHOWN_SECONDS;
}

// The time is the engine's, not the wall clock's. The pointer is to a member, whose text changes
// with the next problem.
const std::string* GameSession::shownProblem() const {
    return Engine::Time::time() < problemShownUntil_ ? &shownProblem_ : nullptr;
}

void GameSession::sceneLoadFailed(const std::string& scene, const std::string& problem) {
    // A broken or missing level file must not end the game: the player goes
    // back to the first level's home screen and keeps the stored progress.
    const bool canFallBack = scene != FALLBACK_SCENE && content_->hasScene(FALLBACK_SCENE);
    std::string line = "Scene " + scene + " could not be loaded: " + problem;
    line += canFallBack ? std::string("; back to the home screen of ") + FALLBACK_SCENE
                        : "; nothing left to load";
    Engine::Log::error(line);
    contentProblems_.push_back(line);
    shownProblem_ = line;
    shownProblemIsContent_ = true;
    problemShownUntil_ = Engine::Time::time() + PROBLEM_SHOWN_SECONDS;
    // When the fallback scene itself fails, canFallBack is false and the error becomes fatal;
    // requesting it again would loop for ever.
    if (canFallBack)
        runtime_->requestSceneLoad(FALLBACK_SCENE);
    else
        fatalContentError_ = line;
}

// The flag stays set after the message has run out, so the time has to be checked as well.
bool GameSession::showsContentProblem() const {
    return shownProblemIsContent_ && shownProblem();
}

// With no insets the screen's own safe area is left alone. On a 1000 by 2000 screen with 100 at
// the top and 50 at the bottom, the rectangle starts at y 50 and is 2000 - 150 = 1850 high.
void GameSession::applySafeArea() const {
    if (options_.safeAreaTop == 0 && options_.safeAreaBottom == 0) return;
    const float w = static_cast<float>(Engine::Screen::width()),
                h = static_cast<float>(Engine::Screen::height());
    // The engine's rectangles count from the bottom left.
    Engine::Screen::setSafeArea({0.0f, static_cast<float>(options_.safeAreaBottom), w,
                                 h - static_cast<float>(options_.safeAreaTop + options_.safeAreaBottom)});
}

GameManagerScript* GameSession::gameManager() const {
    Engine::Scene* scene = runtime_ ? runtime_->scene() : nullptr;
    if (!scene) return nullptr;
    // Looked up once per loaded scene: the bot, the scripts and the runner
    // ask every step, and a search walks every component.
    if (managerScene_ != runtime_->scenesLoaded() || !manager_) {
        manager_ = scene->findObjectOfType<GameManagerScript>();
        managerScene_ = runtime_->scenesLoaded();
    }
    return manager_.get();
}

Skyling::Model::GameModel* GameSession::model() const {
    GameManagerScript* manager = gameManager();
    return manager ? manager->gameModel.get() : nullptr;
}

// A level's manager comes first; the startup script serves scenes that have no manager, or one
// whose views are not set yet. That second search is not cached.
GameFramework::Views::UIViewsManager* GameSession::viewsManager() const {
    if (GameManagerScript* manager = gameManager(); manager && manager->uiViewsManager)
        return manager->uiViewsManager;
    Engine::Scene* scene = runtime_ ? runtime_->scene() : nullptr;
    auto* startup = scene ? scene->findObjectOfType<StartupManagerScript>() : nullptr;
    return startup ? startup->uiViewsManager() : nullptr;
}

bool GameSession::startPlaying() {
    // Play starts from the home screen: a real press on the home view, through
    // the event routing, as soon as the view shows; the finger is lifted on
    // the next step.
    if (homePressPending_) return true;
    // False means not yet, and the caller may simply try again on a later step.
    Skyling::Model::GameModel* m = model();
    if (!m || m->levelState != Skyling::Model::LevelState::LevelLoaded) return false;
    std::string why;
    Engine::Scene* scene = runtime_->scene();
    // Fills homePress_ with the point to press; it is kept so that step() lifts the finger at the
    // same place.
    if (!scene || !UiTargets::find(*scene, GameConstants::HOME_VIEW, homePress_, why)) return false;
    Engine::Input::fingerDown(HOME_FINGER, homePress_.x, homePress_.y);
    homePressPending_ = true;
    // A press noted at frame 10 stays down while the count is 10, so one whole step sees it;
    // step() lifts it once the count has passed 10.
    homePressFrame_ = Engine::Time::frameCount();
    return true;
}
