// Replaces the global operator new/delete of the binary it is linked into
// (the tests, the benchmarks) so that they can count heap allocations over a
// stretch of steps.
#include "tests/support/AllocationCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};
constexpr int KEPT_STACKS = 4;
constexpr int STACK_DEPTH = 24;
void* stacks[KEPT_STACKS][STACK_DEPTH];
int stackDepths[KEPT_STACKS];
std::uint64_t keptTotal = 0;

void note() {
    if (!counting.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (keptTotal < KEPT_STACKS) {
        stackDepths[keptTotal] = backtrace(stacks[keptTotal], STACK_DEPTH);
        ++keptTotal;
    }
}

void* allocate(std::size_t size) {
    note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    note();
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void AllocationCounter::start() {
    if (keptTotal == 0) backtrace(stacks[0], 1);  // loads the unwinder before counting
    allocations = 0;
    counting = true;
}
void AllocationCounter::stop() {
    counting = false;
}
std::uint64_t AllocationCounter::count() {
    return allocations.load();
}
std::string AllocationCounter::keptStacks() {
    std::string out;
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(keptTotal, KEPT_STACKS); ++i) {
        out += "allocation " + std::to_string(i) + ":\n";
        char** symbols = backtrace_symbols(stacks[i], stackDepths[i]);
        for (int f = 0; f < stackDepths[i]; ++f)
            out += std::string("  ") + (symbols ? symbols[f] : "?") + "\n";
        std::free(symbols);
    }
    return out;
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocateAligned(size, a);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, a);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
