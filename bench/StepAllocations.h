#pragma once

// Heap allocations over steady steps of a FullClusterStretch: the binary's
// operator new (tests/support/AllocationCounter) and Bullet's allocator hook,
// around each step alone; the upkeep between cycles is not counted. Shared by
// the desktop benchmark and the browser build's counting program.

#include "bench/FullClusterStretch.h"
#include "engine/physics/PhysicsAllocationCounter.h"
#include "tests/support/AllocationCounter.h"

#include <cstdint>
#include <string>

struct StepAllocations {
    std::string error;  // set when the stretch could not run or does not count
    std::uint64_t steps = 0, allocations = 0, bulletAllocations = 0;
};

// Calls each() before every step: a benchmark's loop, or a plain count.
template <typename EachStep>
StepAllocations countStepAllocations(FullClusterStretch& stretch, bool busy, EachStep each) {
    StepAllocations result;
    if (!stretch.prepare(result.error)) return result;
    while (each()) {
        Engine::PhysicsAllocationCounter physics;
        AllocationCounter::start();
        stretch.session().step();
        AllocationCounter::stop();
        result.allocations += AllocationCounter::count();
        result.bulletAllocations += physics.allocations();
        ++result.steps;
        if (stretch.dueForUpkeep()) stretch.upkeep();
    }
    stretch.finish();
    result.error = stretch.verdict(busy);
    return result;
}
