/*
 * Checks the names, order and parameters of the analytics events that the command handlers send
 * between the home view and the end of a level. The fixture loads a level scene from the content
 * directory with a recording analytics service installed. The test then builds a views manager, a
 * command factory and a commands manager by hand around objects found in that scene. Commands and
 * direct callbacks drive the handlers, and the recorded events are compared as one list. The
 * global services must be installed before the runtime is built and cleared only after it is gone.
 */
#include "ViewsTestScene.h"

#include "game/GameTypes.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameManagerScript.h"
#include "game/flow/ShopViewCommandHandler.h"
#include "game/flow/commands/HomeViewCommand.h"
#include "game/flow/commands/LevelCompletedCommand.h"
#include "game/flow/commands/LevelFailedCommand.h"
#include "game/flow/commands/ShopViewCommand.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/MainCameraManagerScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/views/HomeViewScript.h"

namespace ViewsTesting {
namespace {

using namespace Skyling;
using Params = std::map<std::string, std::string>;

// Returns a registry so that the call fits into the fixture's initializer list, where the types
// must be registered before the library is built from them.
Engine::TypeRegistry& registerEverything(Engine::TypeRegistry& types) {
    registerGameTypes(types);
    return registerViewTestTypes(types);
}

// The six events of the game as its handlers send them, in a real level
// scene whose player, camera and balloons the handlers react with.
class AnalyticsEvents : public ::testing::Test {
protected:
    AnalyticsEvents() : library(SKYLING_CONTENT_DIR, registerEverything(types)) {}

    void SetUp() override {
        // Time, language, preferences and analytics are process-wide, so they are set afresh here
        // before anything in the runtime can read them.
        Engine::Time::reset();
        Skyling::I18N::LanguageManager::resetForTests();
        Skyling::I18N::LanguageManager::setLanguageOverride("en");
        Engine::Preferences::setStore(&prefs);
        Engine::AnalyticsService::setCurrent(&analytics);
        Engine::RuntimeDefinition definition;
        configureGameLayers(definition.layers);
        runtime = std::make_unique<Engine::Runtime>(library, definition);
        runtime->loadSceneNow("Level1Scene");
        runtime->step();
        analytics.events.clear();  // whatever the scene's own start sent
    }
    void TearDown() override {
        // The runtime goes first, while the services its scene may use are still installed. The
        // global pointers are then cleared because they point at members of this fixture.
        runtime.reset();
        Engine::AnalyticsService::setCurrent(nullptr);
        Engine::Preferences::setStore(nullptr);
        Skyling::I18N::LanguageManager::resetForTests();
    }

    // Declaration order matters from here on: the library takes the types, the settings take the
    // preferences and the store takes the settings, so each is constructed after what it refers
    // to.
    Engine::TypeRegistry types;
    Engine::ContentLibrary library;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::MemoryPreferenceStore prefs;
    G::SettingsStore::DefaultSettingsStoreManager settings{prefs};
    G::SettingsStore::GameSettingsStoreManager store{settings};
    RecordingAnalytics analytics;
    G::Analytics::AnalyticsManager analyticsManager;
};

TEST_F(AnalyticsEvents, NamesAndLevelsOfAllSix) {
    Engine::Scene& scene = *runtime->scene();
    auto* host = scene.findObjectOfType<GameManagerScript>();
    auto* uiCamera = scene.findObjectOfType<Camera::UICameraManagerScript>();
    auto* player = scene.findObjectOfType<PlayerNS::PlayerManagerScript>();
    auto* camera = scene.findObjectOfType<Camera::MainCameraManagerScript>();
    auto* balloons = scene.findObjectOfType<PlayerBalloons::PlayerBalloonsManagerScript>();
    auto* characters = scene.findObjectOfType<CharacterFactoryScript>();
    ASSERT_TRUE(host && uiCamera && player && camera && balloons && characters);

    G::Views::DefaultUIViewsManager views(host, uiCamera->getUICamera(), uiCamera->node());
    views.addView("home_view", {"home_view", &library.templateDef("home_view")});
    views.addView("score_view", {"score_view", &library.templateDef("score_view")});
    views.addView("level_progress_view",
                  {"level_progress_view", &library.templateDef("level_progress_view")});
    Model::GameModel model;
    store.readGameSettings(model.gameSettings);
    // The scene is level one, so a "16" in the events can only have come from this field.
    model.gameSettings.levelDisplay = 16;
    model.gameSettings.score = 2500;
    player->onLevelInit(&model, nullptr, characters, nullptr);
    // The manager takes the factory in its constructor and the factory gets the manager back in
    // init, so init has to follow both and precede the first execute.
    auto factory = std::make_shared<CommandHandlers::GameCommandHandlerFactory>();
    auto commands = std::make_shared<G::Commands::DefaultCommandsManager>(factory);
    factory->init(commands.get(), &store, &views, nullptr, nullptr, nullptr, player, characters, balloons,
                  camera, &analyticsManager, uiCamera);

    commands->execute({std::make_shared<Commands::HomeViewCommand>(&model)});
    // The home view opens only after a wait, so frames must pass before it can be looked up.
    for (int i = 0; i < 20; ++i) runtime->step();
    auto* home = dynamic_cast<Views::HomeViewScript*>(views.getView("home_view"));
    ASSERT_NE(home, nullptr);
    home->onPointerDown({});  // play
    // The handler still answers after play has started, which puts the shop event second.
    home->onShopClick();

    // Built directly, not through the commands manager, so that the test holds the handler and can
    // call its page callbacks itself.
    auto shop = std::make_shared<CommandHandlers::ShopViewCommandHandler>(
        &store, &views, player, characters, nullptr, nullptr, nullptr, &analyticsManager, uiCamera);
    shop->execute(std::make_shared<Commands::ShopViewCommand>(&model));
    shop->onPage1ShopItemBuy(4);
    shop->onGetCoinsButtonClick();

    // Both events report 16, so completing the level does not yet raise the displayed number.
    commands->execute({std::make_shared<Commands::LevelCompletedCommand>(&model)});
    commands->execute({std::make_shared<Commands::LevelFailedCommand>(&model)});

    // Pairs can be compared and printed by the test library, so one check catches a missing,
    // extra, reordered or wrongly filled event.
    std::vector<std::pair<std::string, Params>> sent;
    for (const auto& e : analytics.events) sent.emplace_back(e.name, e.parameters);
    const std::vector<std::pair<std::string, Params>> expected{
        {"Level Start", {{"level", "16"}}},     {"Button Click Shop", {}},
        {"Button Click Shop Buy Item", {}},     {"Button Click Shop Get Coins", {}},
        {"Level Completed", {{"level", "16"}}}, {"Level Failed", {{"level", "16"}}}};
    EXPECT_EQ(sent, expected);
}

}  // namespace
}  // namespace ViewsTesting
