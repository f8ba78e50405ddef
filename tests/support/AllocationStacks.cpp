/*
 * Stores raw return addresses in fixed static arrays, which needs no heap, and turns them into
 * text only when describe() is called.
 */
#include "tests/support/AllocationStacks.h"

#include <execinfo.h>

#include <cstdlib>

namespace {
constexpr int STACK_DEPTH = 24;
void* stacks[AllocationStacks::KEPT][STACK_DEPTH];
int depths[AllocationStacks::KEPT];
}  // namespace

namespace AllocationStacks {

void prepare() {
    void* frame[1];
    backtrace(frame, 1);  // loads the unwinder, which allocates
}

void keep(int slot) {
    depths[slot] = backtrace(stacks[slot], STACK_DEPTH);
}

std::string describe(int slot) {
    std::string out;
    // Returns one malloc'd block, released by a single free() below, or null, in which case each
    // frame prints "?".
    char** symbols = backtrace_symbols(stacks[slot], depths[slot]);
    for (int f = 0; f < depths[slot]; ++f) out += std::string("  ") + (symbols ? symbols[f] : "?") + "\n";
    std::free(symbols);
    return out;
}

}  // namespace AllocationStacks
