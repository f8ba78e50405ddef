// Heap allocations per simulation step in steady running, on the stretches of
// LevelStepBench.cpp: BM_Level1StepAllocations (Level1Scene, a full cluster
// of 62 balloons) and BM_HeaviestStepAllocations/N (the heaviest levels, busy:
// every hazard moving, arrows in flight, a gem burst alive), counted by the
// binary's operator new and Bullet's allocator hook. The upkeep between
// cycles is not counted. Reports allocs_per_step and bullet_allocs_per_step;
// both should be 0. SKYLING_BENCH_STACKS=1 prints the call stacks of the
// first allocations.

#include "bench/HeaviestLevels.h"
#include "bench/StepAllocations.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void countAllocations(benchmark::State& state, FullClusterStretch& stretch, bool busy) {
    // The benchmark's own loop, a step at a time.
    const StepAllocations counted = countStepAllocations(stretch, busy, [&] { return state.KeepRunning(); });
    if (counted.allocations && std::getenv("SKYLING_BENCH_STACKS"))
        std::fprintf(stderr, "%s", AllocationCounter::keptStacks().c_str());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(counted.allocations), benchmark::Counter::kAvgIterations);
    state.counters["bullet_allocs_per_step"] = benchmark::Counter(
        static_cast<double>(counted.bulletAllocations), benchmark::Counter::kAvgIterations);
    if (!counted.error.empty()) state.SkipWithError(counted.error.c_str());
}

void BM_Level1StepAllocations(benchmark::State& state) {
    FullClusterStretch stretch("skyling-step-alloc-bench");
    countAllocations(state, stretch, false);
}

void BM_HeaviestStepAllocations(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    FullClusterStretch stretch("skyling-heaviest-alloc-bench", FullClusterStretch::busyLevel(level));
    countAllocations(state, stretch, true);
    state.SetLabel("Level" + std::to_string(level) + "Scene");
}

}  // namespace

BENCHMARK(BM_Level1StepAllocations)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeaviestStepAllocations)->Apply(heaviestLevels)->Iterations(1200)->Unit(benchmark::kMicrosecond);
