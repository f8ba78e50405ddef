// The browser build has no backtrace(): the engine's call stack text, written
// into fixed buffers (no heap while counting).
#include "tests/support/AllocationStacks.h"

#include <emscripten/emscripten.h>

namespace {
constexpr int TEXT_SIZE = 4096;
char texts[AllocationStacks::KEPT][TEXT_SIZE];
}  // namespace

namespace AllocationStacks {

void prepare() {}

void keep(int slot) {
    emscripten_get_callstack(EM_LOG_C_STACK, texts[slot], TEXT_SIZE);
}

std::string describe(int slot) {
    return std::string(texts[slot]) + "\n";
}

}  // namespace AllocationStacks
