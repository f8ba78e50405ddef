// One simulation step with 62 balloons held on a quiet stretch of a level:
//   BM_Level1Step        Level1Scene (gem lines and walls only).
//   BM_HeaviestStep/N    the heaviest levels, busy: every hazard moving, a cube
//                        wall's volley in flight, a gem burst alive. Target:
//                        at most 50 microseconds median on one core.
//   BM_BusyLevelStep/N   the same busy set-up in every level, to find the
//                        heaviest one.
// Pin to one core (taskset -c N).
#include "bench/FullClusterStretch.h"
#include "bench/HeaviestLevels.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/SceneSystems.h"

#include <benchmark/benchmark.h>

namespace {

// Out of line so that an instruction count (valgrind --tool=callgrind
// --toggle-collect='*measuredStep*') takes the measured steps alone.
[[gnu::noinline]] void measuredStep(GameSession& session) {
    session.step();
}

void runStretch(benchmark::State& state, FullClusterStretch& stretch, bool everything) {
    std::string error;
    if (!stretch.prepare(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto& physics = Engine::SceneSystems::of(stretch.scene()).physics();
    const long reinsertsBefore = physics.broadphaseTreeStats().reinserts;
    long steps = 0;
    for (auto _ : state) {
        ++steps;
        measuredStep(stretch.session());
        if (stretch.dueForUpkeep()) {
            state.PauseTiming();
            stretch.upkeep();
            state.ResumeTiming();
        }
    }
    stretch.finish();
    const auto& seen = stretch.observed();
    if (seen.cycles > 0) {
        state.counters["arrows"] = seen.arrowsInFlight;
        state.counters["particles"] = seen.liveParticles;
        state.counters["moving"] = seen.movingHazards;
    }
    state.counters["stretch_z"] = stretch.stretch().z;
    // Leaves placed again in the broadphase's trees: the moving colliders'
    // tree upkeep.
    state.counters["tree_reinserts_per_step"] =
        static_cast<double>(physics.broadphaseTreeStats().reinserts - reinsertsBefore) /
        static_cast<double>(std::max(steps, 1L));
    if (const std::string why = stretch.verdict(everything); !why.empty()) state.SkipWithError(why.c_str());
}

void BM_Level1Step(benchmark::State& state) {
    FullClusterStretch stretch("skyling-level-step-bench");
    runStretch(state, stretch, false);
}

void BM_HeaviestStep(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    FullClusterStretch stretch("skyling-heaviest-step-bench", FullClusterStretch::busyLevel(level));
    runStretch(state, stretch, true);
    state.SetLabel("Level" + std::to_string(level) + "Scene");
}

void BM_BusyLevelStep(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    FullClusterStretch stretch("skyling-busy-step-bench", FullClusterStretch::busyLevel(level));
    runStretch(state, stretch, false);
    state.SetLabel("Level" + std::to_string(level) + "Scene");
}

}  // namespace

BENCHMARK(BM_Level1Step)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestStep)->Apply(heaviestLevels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyLevelStep)->DenseRange(1, 15)->Unit(benchmark::kMicrosecond);
