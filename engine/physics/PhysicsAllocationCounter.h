#pragma once

#include <cstdint>

namespace Engine {

// Counts the heap allocations that Bullet makes while it is running, so tests
// and benchmarks can show that a steady-state physics step allocates nothing.
// Bullet's allocator hook is process-wide: run one counter at a time.
class PhysicsAllocationCounter {
public:
    PhysicsAllocationCounter();
    ~PhysicsAllocationCounter();
    PhysicsAllocationCounter(const PhysicsAllocationCounter&) = delete;
    PhysicsAllocationCounter& operator=(const PhysicsAllocationCounter&) = delete;

    std::uint64_t allocations() const;
    void reset();
};

}  // namespace Engine
