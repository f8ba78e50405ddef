// Heap allocations per simulation step in steady running: the same stretch
// as BM_Level1Step (Level1Scene, a full cluster of 62 balloons, every hazard
// moving), counted by the binary's operator new and Bullet's allocator hook.
// Reports allocs_per_step and bullet_allocs_per_step; both should be 0.
// SKYLING_BENCH_STACKS=1 prints the call stacks of the first allocations.

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsAllocationCounter.h"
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
#include <cstdio>
#include <cstdlib>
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

void BM_Level1StepAllocations(benchmark::State& state) {
    Engine::Log::setEcho(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("skyling-step-alloc-bench-" + std::to_string(::getpid()));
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
        for (int i = 0;
             i < 120 && manager && manager->gameModel->levelState != Skyling::Model::LevelState::LevelPlaying;
             ++i) {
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
        std::uint64_t counted = 0, physicsCounted = 0;
        for (auto _ : state) {
            if (++steps % RESET_STEPS == 0) placeCharacter();  // outside the counted stretch
            Engine::PhysicsAllocationCounter physics;
            AllocationCounter::start();
            session.step();
            AllocationCounter::stop();
            counted += AllocationCounter::count();
            physicsCounted += physics.allocations();
        }
        if (counted && std::getenv("SKYLING_BENCH_STACKS"))
            std::fprintf(stderr, "%s", AllocationCounter::keptStacks().c_str());
        state.counters["allocs_per_step"] =
            benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
        state.counters["bullet_allocs_per_step"] =
            benchmark::Counter(static_cast<double>(physicsCounted), benchmark::Counter::kAvgIterations);
        if (manager->gameModel->player.collectedBalloons != 62 ||
            manager->gameModel->levelState != Skyling::Model::LevelState::LevelPlaying)
            state.SkipWithError("the stretch was not steady: balloons were lost or the level ended");
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace

BENCHMARK(BM_Level1StepAllocations)->Iterations(1200)->Unit(benchmark::kMicrosecond);
