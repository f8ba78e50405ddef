// Heap allocations per simulation step in steady running: the same stretch
// as BM_Level1Step (Level1Scene, a full cluster of 62 balloons, every hazard
// moving), counted by the binary's operator new and Bullet's allocator hook.
// Reports allocs_per_step and bullet_allocs_per_step; both should be 0.
// SKYLING_BENCH_STACKS=1 prints the call stacks of the first allocations.

#include "tests/support/AllocationCounter.h"
#include "bench/FullClusterStretch.h"
#include "engine/physics/PhysicsAllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void BM_Level1StepAllocations(benchmark::State& state) {
    FullClusterStretch stretch("skyling-step-alloc-bench");
    std::string error;
    if (!stretch.prepare(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::uint64_t counted = 0, physicsCounted = 0;
    for (auto _ : state) {
        if (stretch.dueForReset()) stretch.placeCharacter();  // outside the counted stretch
        Engine::PhysicsAllocationCounter physics;
        AllocationCounter::start();
        stretch.session().step();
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
    if (!stretch.steady()) state.SkipWithError("the stretch was not steady: balloons were lost or the level ended");
}

}  // namespace

BENCHMARK(BM_Level1StepAllocations)->Iterations(1200)->Unit(benchmark::kMicrosecond);
