#pragma once

#include <string>

// Where the allocation counter keeps the call stacks of the first
// allocations it counts: backtrace() on the desktop, the engine's own call
// stack text in the browser build. Called from inside operator new, so an
// implementation must not allocate while keeping.
namespace AllocationStacks {
constexpr int KEPT = 4;
// Done once before counting starts (loads what keeping needs).
void prepare();
void keep(int slot);
std::string describe(int slot);
}  // namespace AllocationStacks
