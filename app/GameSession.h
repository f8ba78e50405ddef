#pragma once

#include "app/RunOptions.h"
#include "app/StepTimes.h"
#include "engine/core/WeakRef.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class ContentLibrary;
class CountingHapticDevice;
class DataFolderLock;
class JsonlAnalyticsService;
class PreferenceStore;
class Runtime;
class TypeRegistry;
class UiEventSystem;
}  // namespace Engine
namespace Skyling::Model {
struct GameModel;
}
namespace GameFramework::Views {
class UIViewsManager;
}
class GameManagerScript;

// One run of the game, shared by the headless and the window runner: the data
// folder, the log file, the preference store, the services, the content and
// the runtime with its first scene.
class GameSession {
public:
    explicit GameSession(RunOptions options);
    ~GameSession();

    // Sets everything up and loads the first scene. On failure returns the
    // exit status and a message naming what went wrong.
    int start(std::string& message);
    // One fixed step of the game.
    void step();

    const RunOptions& options() const { return options_; }
    uint64_t seed() const { return seed_; }
    Engine::Runtime& runtime() { return *runtime_; }
    Engine::ContentLibrary& content() { return *content_; }
    Engine::PreferenceStore& store();
    Engine::CountingHapticDevice& haptics() { return *haptics_; }
    Engine::JsonlAnalyticsService& analytics() { return *analytics_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // The loaded scene's manager and model, when it has them.
    GameManagerScript* gameManager() const;
    Skyling::Model::GameModel* model() const;
    // The loaded scene's view manager: the level scene's or the start-up scene's.
    GameFramework::Views::UIViewsManager* viewsManager() const;

    // Applies the simulated notch of --safe-area to the current screen size.
    void applySafeArea() const;
    // Presses play on the home screen (a real press through the event
    // routing, lifted on the next step) once it shows; call once a step until
    // the level plays. True while a press is on.
    bool startPlaying();

    // A scene that failed to load while running: what was wrong, for the
    // screen and the dump. Empty when every load has worked.
    const std::vector<std::string>& contentProblems() const { return contentProblems_; }
    // True while the latest content problem is still to be shown on screen.
    bool showsContentProblem() const;
    // Progress that cannot or could not be saved, for the screen and the dump.
    const std::vector<std::string>& storeProblems() const { return storeProblems_; }
    // The problem to show on screen now (the latest of either kind, for
    // PROBLEM_SHOWN_SECONDS), or nullptr.
    const std::string* shownProblem() const;
    // Set when even the fallback scene failed: nothing is left to play.
    const std::string& fatalContentError() const { return fatalContentError_; }
    // The headless runner's step times, for the dump.
    StepTimes& stepTimes() { return stepTimes_; }

    static constexpr const char* FALLBACK_SCENE = "Level1Scene";
    static constexpr double PROBLEM_SHOWN_SECONDS = 10.0;

private:
    void sceneLoadFailed(const std::string& scene, const std::string& problem);
    void showProblem(const std::string& line);
    void watchStore();

    RunOptions options_;
    uint64_t seed_ = 0;
    std::filesystem::path dataFolder_;
    std::unique_ptr<Engine::DataFolderLock> folderLock_;
    std::unique_ptr<Engine::PreferenceStore> store_;
    int storeFailuresSeen_ = 0;
    std::unique_ptr<Engine::CountingHapticDevice> haptics_;
    std::unique_ptr<Engine::JsonlAnalyticsService> analytics_;
    std::unique_ptr<Engine::TypeRegistry> types_;
    std::unique_ptr<Engine::ContentLibrary> content_;
    std::unique_ptr<Engine::Runtime> runtime_;
    mutable Engine::WeakRef<GameManagerScript> manager_;
    mutable int managerScene_ = -1;
    static constexpr int HOME_FINGER = 2;
    bool homePressPending_ = false;
    glm::vec2 homePress_{0.0f};
    int64_t homePressFrame_ = 0;
    std::unique_ptr<Engine::UiEventSystem> uiEvents_;  // scenes loaded when the shortcut was last applied
    std::vector<std::string> contentProblems_;
    std::vector<std::string> storeProblems_;
    std::string shownProblem_;
    bool shownProblemIsContent_ = false;
    double problemShownUntil_ = -1.0;
    std::string fatalContentError_;
    StepTimes stepTimes_;
};
