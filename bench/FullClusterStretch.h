#pragma once

// Level1Scene in play with a full cluster of 62 balloons, the character put
// back on a quiet stretch of path every few steps so that nothing is
// collected, popped or lost while the hazards move: the steady step that the
// step benchmarks measure.

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalAdService.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/player/PlayerManagerScript.h"

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

class FullClusterStretch {
public:
    static constexpr float STRETCH_X = 0.0f;
    static constexpr float STRETCH_Y = 0.0f;
    static constexpr float STRETCH_Z = 182.0f;
    static constexpr int RESET_STEPS = 40;  // 6 units of running

    explicit FullClusterStretch(const std::string& name)
        : data_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        Engine::Log::setEcho(false);
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    ~FullClusterStretch() {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // Starts the level and fills the cluster the way pick-ups do. False with
    // a message when that fails.
    bool prepare(std::string& error) {
        RunOptions options;
        options.headless = true;
        options.scene = "Level1Scene";
        options.seed = 1;
        options.dataDir = data_.string();
        session_ = std::make_unique<GameSession>(options);
        if (session_->start(error) != EXIT_OK) return false;
        session_->step();
        manager_ = session_->gameManager();
        for (int i = 0; i < 120 && manager_ && !playing(); ++i) {
            session_->startPlaying();
            session_->step();
        }
        if (!manager_ || !playing()) {
            error = "Level1Scene did not start";
            return false;
        }
        auto& cluster = *manager_->playerBalloonsManager;
        auto* factory = session_->runtime().scene()->findObjectOfType<BalloonsFactoryScript>();
        placeCharacter();
        session_->step();
        while (cluster.getEmptyBalloonParent())
            cluster.startCollectingBalloon(
                factory->createRandomBalloon(cluster.node(), manager_->playerManager->getPlayerPosition()));
        for (int i = 0; i < 120 && !clusterFull(); ++i) session_->step();
        placeCharacter();
        for (int i = 0; i < 60; ++i) session_->step();
        // The advert substitute's first video is ready a few seconds after
        // start: a one-off event (logged) that is not steady running.
        const double firstAdvert = Engine::LocalAdService::Options{}.secondsToLoad + 0.5;
        for (int i = 0; Engine::Time::time() < firstAdvert; ++i) {
            if (i % RESET_STEPS == 0) placeCharacter();
            session_->step();
        }
        if (!clusterFull() || manager_->gameModel->player.collectedBalloons != 62) {
            error = "the cluster did not fill";
            return false;
        }
        return true;
    }

    GameSession& session() { return *session_; }
    // Every RESET_STEPS calls the character goes back to the stretch's start
    // (a call the benchmarks keep out of what they measure).
    bool dueForReset() { return ++steps_ % RESET_STEPS == 0; }
    void placeCharacter() { manager_->playerManager->setPlayerPosition({STRETCH_X, STRETCH_Y, STRETCH_Z}); }
    bool steady() const { return manager_->gameModel->player.collectedBalloons == 62 && playing(); }

private:
    bool playing() const { return manager_->gameModel->levelState == Skyling::Model::LevelState::LevelPlaying; }
    bool clusterFull() const {
        for (auto* slot : manager_->playerBalloonsManager->getBalloonParents())
            if (slot->status != Skyling::PlayerBalloons::BalloonParentStatus::Occupied) return false;
        return true;
    }

    std::filesystem::path data_;
    std::unique_ptr<GameSession> session_;
    GameManagerScript* manager_ = nullptr;
    int steps_ = 0;
};
