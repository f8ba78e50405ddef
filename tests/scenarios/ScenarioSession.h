#pragma once

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/player/PlayerManagerScript.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace scenarios {

// The test fixtures' content folder (scenes and templates over the game's own).
inline std::filesystem::path fixtureContent() {
    return std::filesystem::path(SKYLING_CONTENT_DIR).parent_path() / "tests" / "fixtures";
}

// A fresh, empty data folder for one run; removed with the object.
class TempDataFolder {
public:
    TempDataFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("skyling-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One headless run of the game in this process: the real frame loop over the
// real content plus the fixtures, fed with touches the way the script player
// feeds them. The engine state is global, so only one lives at a time.
class ScenarioSession {
public:
    explicit ScenarioSession(const std::string& scene, uint64_t seed = 1) {
        Engine::Log::clearForTests();
        RunOptions options;
        options.headless = true;
        options.scene = scene;
        options.seed = seed;
        options.dataDir = data_.path().string();
        options.extraContent.push_back(fixtureContent().string());
        session_ = std::make_unique<GameSession>(options);
        std::string message;
        started_ = session_->start(message) == EXIT_OK;
        EXPECT_TRUE(started_) << scene << ": " << message;
        if (started_) session_->step();  // the scene starts: the manager builds everything
    }
    ~ScenarioSession() {
        Engine::Input::reset();
        session_.reset();  // closes the log file and the store before the folder goes
    }
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    bool started() const { return started_ && session_->gameManager() && session_->model(); }
    GameSession& session() { return *session_; }
    Engine::Scene& scene() { return *session_->runtime().scene(); }
    GameManagerScript& manager() { return *session_->gameManager(); }
    Skyling::Model::GameModel& model() { return *session_->model(); }
    Skyling::Model::Player& player() { return model().player; }
    Skyling::PlayerNS::PlayerManagerScript& character() { return *manager().playerManager; }
    Skyling::PlayerBalloons::PlayerBalloonsManagerScript& cluster() {
        return *manager().playerBalloonsManager;
    }
    glm::vec3 position() { return character().getPlayerPosition(); }
    Skyling::Model::LevelState state() { return model().levelState; }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) session_->step();
    }
    // Play pressed: the level runs from the next step.
    // Presses play on the home screen, stepping until the level plays.
    void play() {
        for (int i = 0; i < 120 && state() != Skyling::Model::LevelState::LevelPlaying; ++i) {
            session_->startPlaying();
            step();
        }
        ASSERT_EQ(state(), Skyling::Model::LevelState::LevelPlaying);
        step();  // the press is lifted
    }

    // One finger, in pixels from the left edge; fed before the next step.
    static void fingerDown(float x) { Engine::Input::fingerDown(0, x, screenMiddle()); }
    static void fingerMove(float x) { Engine::Input::fingerMove(0, x, screenMiddle()); }
    static void fingerUp(float x) { Engine::Input::fingerUp(0, x, screenMiddle()); }
    // Pixels for a percentage of the screen width, as the script player computes them.
    static float px(float percent) { return percent / 100.0f * static_cast<float>(Engine::Screen::width()); }

    static long logCount(const std::string& line) {
        const auto& lines = Engine::Log::lines();
        return std::count(lines.begin(), lines.end(), line);
    }

private:
    static float screenMiddle() { return 0.5f * static_cast<float>(Engine::Screen::height()); }

    TempDataFolder data_;
    std::unique_ptr<GameSession> session_;
    bool started_ = false;
};

}  // namespace scenarios
