// One whole simulation step of Level1Scene while playing, with the cluster
// full (62 balloons, swaying) and every hazard of the level moving. The
// character runs beside the fan field, where nothing reaches its balloons;
// it is put back at the start of that stretch every RESET_STEPS steps,
// outside the timing.

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/player/PlayerManagerScript.h"

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

using Skyling::PlayerBalloons::BalloonParentStatus;

// Lane 3 beside Level1Scene's fan rows (z 186 to 188.4, no fan in that lane):
// no pick-up, gem or hazard reaches the character or its cluster here.
constexpr float STRETCH_X = 0.0f;
constexpr float STRETCH_Y = 0.0f;
constexpr float STRETCH_Z = 182.0f;
constexpr int RESET_STEPS = 40;  // 6 units of running

bool clusterFull(Skyling::PlayerBalloons::PlayerBalloonsManagerScript& cluster) {
    for (auto* slot : cluster.getBalloonParents())
        if (slot->status != BalloonParentStatus::Occupied) return false;
    return true;
}

void BM_Level1Step(benchmark::State& state) {
    Engine::Log::setEcho(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("skyling-level-step-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        RunOptions options;
        options.headless = true;
        options.scene = "Level1Scene";
        options.seed = 1;
        options.dataDir = data.string();
        GameSession session(options);
        std::string message;
        if (session.start(message) != EXIT_OK) {
            state.SkipWithError(message.c_str());
            return;
        }
        session.step();
        GameManagerScript* manager = session.gameManager();
        for (int i = 0; i < 120 && manager && manager->gameModel->levelState != Skyling::Model::LevelState::LevelPlaying; ++i) {
            session.startPlaying();
            session.step();
        }
        if (!manager || manager->gameModel->levelState != Skyling::Model::LevelState::LevelPlaying) {
            state.SkipWithError("Level1Scene did not start");
            return;
        }
        auto& player = *manager->playerManager;
        auto& cluster = *manager->playerBalloonsManager;
        auto* factory = session.runtime().scene()->findObjectOfType<BalloonsFactoryScript>();
        auto placeCharacter = [&] { player.setPlayerPosition({STRETCH_X, STRETCH_Y, STRETCH_Z}); };

        // Fill the cluster the way pick-ups do: each new balloon is reserved a
        // slot and flies in.
        placeCharacter();
        session.step();
        while (cluster.getEmptyBalloonParent()) {
            auto* balloon = factory->createRandomBalloon(cluster.node(), player.getPlayerPosition());
            cluster.startCollectingBalloon(balloon);
        }
        for (int i = 0; i < 120 && !clusterFull(cluster); ++i) session.step();
        placeCharacter();
        for (int i = 0; i < 60; ++i) session.step();
        if (!clusterFull(cluster) || manager->gameModel->player.collectedBalloons != 62) {
            state.SkipWithError("the cluster did not fill");
            return;
        }

        int steps = 0;
        for (auto _ : state) {
            if (++steps % RESET_STEPS == 0) {
                state.PauseTiming();
                placeCharacter();
                state.ResumeTiming();
            }
            session.step();
        }
        if (manager->gameModel->player.collectedBalloons != 62 ||
            manager->gameModel->levelState != Skyling::Model::LevelState::LevelPlaying)
            state.SkipWithError("the stretch was not steady: balloons were lost or the level ended");
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace

BENCHMARK(BM_Level1Step)->Unit(benchmark::kMicrosecond);
