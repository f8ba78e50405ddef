// Heap allocations per simulation step in steady running, on the stretches of
// LevelStepBench.cpp: BM_Level1StepAllocations (Level1Scene, a full cluster
// of 62 balloons) and BM_HeaviestStepAllocations/N (the heaviest levels, busy:
// every hazard moving, arrows in flight, a gem burst alive), counted by the
// binary's operator new and Bullet's allocator hook. The upkeep between
// cycles is not counted. Reports allocs_per_step and bullet_allocs_per_step;
// both should be 0. SKYLING_BENCH_STACKS=1 prints the call stacks of the
// first allocations.

#include "bench/FullClusterStretch.h"
#include "engine/physics/PhysicsAllocationCounter.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void countAllocations(benchmark::State& state, FullClusterStretch& stretch, bool busy) {
    std::string error;
    if (!stretch.prepare(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::uint64_t counted = 0, physicsCounted = 0;
    for (auto _ : state) {
        Engine::PhysicsAllocationCounter physics;
        AllocationCounter::start();
        stretch.session().step();
        AllocationCounter::stop();
        counted += AllocationCounter::count();
        physicsCounted += physics.allocations();
        if (stretch.dueForUpkeep()) stretch.upkeep();
    }
    if (counted && std::getenv("SKYLING_BENCH_STACKS"))
        std::fprintf(stderr, "%s", AllocationCounter::keptStacks().c_str());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    state.counters["bullet_allocs_per_step"] =
        benchmark::Counter(static_cast<double>(physicsCounted), benchmark::Counter::kAvgIterations);
    stretch.finish();
    if (const std::string why = stretch.verdict(busy); !why.empty()) state.SkipWithError(why.c_str());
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
BENCHMARK(BM_HeaviestStepAllocations)
    ->Apply(FullClusterStretch::heaviestLevels)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);
