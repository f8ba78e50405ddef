// One simulation step of Level1Scene with 62 balloons held while every hazard
// moves: the steady step of a full cluster. Target: at most 100 microseconds
// median on one core (taskset -c N).
#include "bench/FullClusterStretch.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Level1Step(benchmark::State& state) {
    FullClusterStretch stretch("skyling-level-step-bench");
    std::string error;
    if (!stretch.prepare(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (stretch.dueForReset()) {
            state.PauseTiming();
            stretch.placeCharacter();
            state.ResumeTiming();
        }
        stretch.session().step();
    }
    if (!stretch.steady()) state.SkipWithError("the stretch was not steady: balloons were lost or the level ended");
}

}  // namespace

BENCHMARK(BM_Level1Step)->Unit(benchmark::kMicrosecond);
