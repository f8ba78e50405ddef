#pragma once

#include <cstdint>
#include <string>

// Counts calls of the global operator new of the binary (tests, benchmarks)
// while it is switched on. AllocationCounter.cpp replaces operator new/delete; when
// counting is off they cost one relaxed load over malloc/free.
class AllocationCounter {
public:
    static void start();
    static void stop();
    static std::uint64_t count();
    // Call stacks of the first allocations counted since start(), unresolved.
    static std::string keptStacks();
};
