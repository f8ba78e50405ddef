/*
 * Gives the view tests a fixture that runs the real templates against services kept in memory.
 * SetUp resets the process-wide state, points it at the fixture's own members, loads a small scene
 * and builds the view manager and command queue on it; TearDown undoes this. Tests open views or
 * run commands, step frames, press buttons through the event system, and then read the outcome
 * from the views, the model, the preferences, the recorded analytics, the haptic counter or the
 * log. The command factory gets its services only from initFactory(), which a test calls itself
 * before running commands that need them.
 */
#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/CountingHapticDevice.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/UiTypes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiText.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/StartupManagerScript.h"
#include "game/flow/GameCommandHandlerFactory.h"
#include "game/framework/analytics/AnalyticsManager.h"
#include "game/framework/commands/DefaultCommandsManager.h"
#include "game/framework/effects/CoinsRewardEffectManager.h"
#include "game/framework/effects/EffectTypes.h"
#include "game/framework/haptics/VibrationsManager.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/player/UICameraManagerScript.h"
#include "game/views/ViewTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ViewsTesting {

namespace G = GameFramework;

// Runs the scene's timed routines, as the level scene's manager does.
class RoutineHost : public Engine::Behaviour {};

// Keeps every analytics event sent.
class RecordingAnalytics : public Engine::AnalyticsService {
public:
    // Kept in the order sent and not emptied here, so a test that cares about a later step has to
    // compare against the count before it.
    std::vector<Event> events;
    void customEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        events.push_back({name, parameters});
    }
    // Stored with an empty map, so both overloads leave entries of the same form.
    void customEvent(const std::string& name) override { events.push_back({name, {}}); }
};

// Returns the registry it was given, so the constructor can register everything within the
// expression that passes the registry to the library.
inline Engine::TypeRegistry& registerViewTestTypes(Engine::TypeRegistry& types) {
    Engine::registerEngineTypes(types);
    Engine::registerUiTypes(types);
    registerViewTypes(types);
    registerEffectTypes(types);
    types.add<Skyling::Camera::UICameraManagerScript>("UICameraManagerScript");
    types.add<StartupManagerScript>("StartupManagerScript");
    types.add<RoutineHost>("RoutineHost");
    return types;
}

// The real view templates in a level-like scene: a routine host, the UI
// camera, the view manager with the game's views, the settings over a memory
// store and the command queue over the game's factory. Presses go through
// the UI's event routing.
class ViewsScene : public ::testing::Test {
protected:
    // Each name serves both as the template's name in the library and as the view's name in the
    // manager.
    static constexpr const char* VIEW_NAMES[] = {
        "home_view", "level_failed_view", "level_completed_view", "level_progress_view", "rate_view",
        "gdpr_view", "score_view"};

    // Works because `types` is declared before `library` and is therefore already built when it is
    // filled here. Swapping the two members would use a registry that does not exist yet.
    ViewsScene() : library(SKYLING_CONTENT_DIR, registerViewTestTypes(types)) {}

    void SetUp() override {
        // These are shared by the whole process, so whatever an earlier test left in them has to
        // go before anything is loaded.
        Engine::Log::clearForTests();
        Engine::Time::reset();
        Engine::Screen::reset();
        Engine::UrlOpener::clear();
        Skyling::I18N::LanguageManager::resetForTests();
        Skyling::I18N::LanguageManager::setLanguageOverride("en");
        Engine::UiText::setCurrentLanguage("en");
        // The three services receive pointers to members of this fixture, which is why TearDown
        // has to take them back.
        Engine::Preferences::setStore(&prefs);
        Engine::AnalyticsService::setCurrent(&analytics);
        G::Vibrations::VibrationsManager::setHapticDevice(&haptics);
        G::Vibrations::VibrationsManager::setVibrations(true);

        // The scene is registered under a name because the runtime loads it by that name. It holds
        // the two things looked up below: a routine host and the UI camera template.
        library.addSceneText("ViewsTestScene", R"({"nodes": [
            {"name": "GameManager", "components": [{"type": "RoutineHost"}]},
            {"template": "UICamera"}]})");
        runtime = std::make_unique<Engine::Runtime>(library);
        runtime->loadSceneNow("ViewsTestScene");
        scene = runtime->scene();
        host = scene->findObjectOfType<RoutineHost>();
        uiCameraManager = scene->findObjectOfType<Skyling::Camera::UICameraManagerScript>();
        // A fatal failure in SetUp keeps the test body from running, so tests can use the camera
        // manager without checking it.
        ASSERT_NE(uiCameraManager, nullptr);

        views = std::make_unique<G::Views::DefaultUIViewsManager>(host, uiCameraManager->getUICamera(),
                                                                  uiCameraManager->node());
        for (const char* name : VIEW_NAMES) views->addView(name, templateRef(name));
        // The memory store is new for each test, so the model starts from what the settings store
        // yields with nothing saved.
        store.readGameSettings(model.gameSettings);
        // The command manager needs the factory, and the factory's init needs the command manager.
        // So the factory is made empty first and completed in initFactory().
        factory = std::make_shared<Skyling::CommandHandlers::GameCommandHandlerFactory>();
        commands = std::make_shared<G::Commands::DefaultCommandsManager>(factory);
    }

    void TearDown() override {
        // Users go before what they use: the queue before its factory, the factory before the
        // views it was given, the views before the runtime whose scene they live in. `scene`,
        // `host` and `uiCameraManager` are not cleared and must not be used after the runtime is
        // gone. If SetUp stopped early, resetting the empty pointers does nothing.
        commands.reset();
        factory.reset();
        views.reset();
        runtime.reset();
        coinsEffect.reset();
        G::Vibrations::VibrationsManager::setHapticDevice(nullptr);
        Engine::AnalyticsService::setCurrent(nullptr);
        Engine::Preferences::setStore(nullptr);
        Skyling::I18N::LanguageManager::resetForTests();
        Engine::Screen::reset();
    }

    // The reference points into the library, so it is valid only as long as the library is.
    Engine::TemplateRef templateRef(const std::string& name) { return {name, &library.templateDef(name)}; }

    // The factory with the services a view test has (no player or cameras).
    void initFactory(G::Ads::RewardedVideoProvider* provider = nullptr, bool withCoinsEffect = true) {
        // The effect manager is created before init because init takes its raw pointer; the
        // fixture stays the owner. Without it the factory receives null for the effect, as it does
        // for the provider by default.
        if (withCoinsEffect)
            coinsEffect = std::make_unique<G::Effects::CoinsRewardEffectManager>(
                templateRef("CoinsRewardEffect"), uiCameraManager->node());
        factory->init(commands.get(), &store, views.get(), nullptr, provider, coinsEffect.get(), nullptr,
                      nullptr, nullptr, nullptr, &analyticsManager, uiCameraManager);
    }

    void run(std::vector<std::shared_ptr<G::Commands::Command>> sequence) { commands->execute(sequence); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime->step();
    }
    // Adding 0.5 rounds to the nearest step instead of cutting off: at 60 steps a second, 0.33 s
    // is 19.8 steps and runs 20 frames, not 19.
    void seconds(double s) { frames(static_cast<int>(s * Engine::Time::STEPS_PER_SECOND + 0.5)); }

    G::Views::UIView* view(const std::string& name) const { return views->getView(name); }
    template <class T>
    T* viewAs(const std::string& name) const {
        // Null both when there is no such view and when it is of another type.
        return dynamic_cast<T*>(views->getView(name));
    }
    bool visible(const std::string& name) const {
        // False for a view that does not exist, and also when only a parent of its node is
        // inactive.
        auto* v = views->getView(name);
        return v && v->node()->activeInHierarchy();
    }

    // A finger down and up at a screen point, through the UI's routing.
    void pressAt(glm::vec2 point) {
        // Both calls use pointer 0, so the release belongs to this press. No frame runs in
        // between.
        events.pointerDown(*scene, 0, point);
        events.pointerUp(0, point);
    }
    // Presses the control of the view bound to the operation ("onClaimClick"),
    // wherever it is on the screen; false when it is not there to press.
    bool tap(const std::string& viewName, const std::string& operation) {
        // The operation text is split into a name and an optional number, and both are used to
        // find the button. The press then goes to the button's centre on the screen rather than to
        // the button itself, so true means that the press was sent, not that the operation ran.
        auto* v = views->getView(viewName);
        if (!v) return false;
        std::string name;
        std::optional<int> argument;
        if (!Engine::UiLookup::parseOperationCall(operation, name, argument)) return false;
        Engine::UiButton* button = Engine::UiLookup::findButton(*v->node(), name, argument);
        glm::vec2 point;
        if (!button || !Engine::UiLookup::screenCentre(*button->node(), point)) return false;
        pressAt(point);
        return true;
    }
    // A press on the view's own area, away from its controls: just above the bottom edge.
    void tapArea(const std::string& viewName) {
        // A failure here leaves only this helper; the calling test carries on.
        ASSERT_NE(views->getView(viewName), nullptr);
        pressAt({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.03f});
    }

    const std::string& textOf(const Engine::UiText* text) const { return text->text(); }
    std::string stored(const std::string& key) const { return prefs.getString(key); }
    // Compares whole lines, so a line that merely contains the text does not count.
    int countLog(const std::string& line) const {
        const auto& lines = Engine::Log::lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // Declaration order matters: the library is built from the registry, and members are destroyed
    // in reverse, so the library outlives the runtime that refers to it.
    Engine::TypeRegistry types;
    Engine::ContentLibrary library;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Scene* scene = nullptr;
    RoutineHost* host = nullptr;
    Skyling::Camera::UICameraManagerScript* uiCameraManager = nullptr;
    Engine::UiEventSystem events;

    // Each of these three is built on the one before it, so their order must stay.
    Engine::MemoryPreferenceStore prefs;
    G::SettingsStore::DefaultSettingsStoreManager settings{prefs};
    G::SettingsStore::GameSettingsStoreManager store{settings};
    Skyling::Model::GameModel model;
    Engine::CountingHapticDevice haptics;
    RecordingAnalytics analytics;
    G::Analytics::AnalyticsManager analyticsManager;

    // Empty until SetUp fills them, except for the coins effect, which exists only after
    // initFactory() was asked for it.
    std::unique_ptr<G::Views::DefaultUIViewsManager> views;
    std::unique_ptr<G::Effects::CoinsRewardEffectManager> coinsEffect;
    std::shared_ptr<Skyling::CommandHandlers::GameCommandHandlerFactory> factory;
    std::shared_ptr<G::Commands::DefaultCommandsManager> commands;
};

}  // namespace ViewsTesting
