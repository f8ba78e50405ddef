// Replaces the global operator new/delete of the binary it is linked into
// (the tests, the benchmarks) so that they can count heap allocations over a
// stretch of steps.
#include "tests/support/AllocationCounter.h"

#include "tests/support/AllocationStacks.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Switched by start() and stop() and read on every allocation in the binary; relaxed order is
// enough for a plain on/off test and keeps the idle cost low.
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};
std::uint64_t keptTotal = 0;

// Runs inside operator new, so nothing in it may allocate through operator new, or it would call
// itself again. Allocations beyond the first KEPT are counted without a stack.
void note() {
    if (!counting.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (keptTotal < AllocationStacks::KEPT) {
        AllocationStacks::keep(static_cast<int>(keptTotal));
        ++keptTotal;
    }
}

// Asks for at least one byte: malloc(0) may return null, which would look like a failure, while
// operator new has to return a valid pointer for size zero.
void* allocate(std::size_t size) {
    note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    note();
    const auto a = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at alignment
    // 64 become 163 / 64 * 64 = 128, and size 0 becomes 64.
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void AllocationCounter::start() {
    // Comes before counting is switched on, so that what prepare() allocates is not counted.
    if (keptTotal == 0) AllocationStacks::prepare();
    allocations = 0;
    counting = true;
}
// Leaves the total untouched, so count() can be read afterwards.
void AllocationCounter::stop() {
    counting = false;
}
std::uint64_t AllocationCounter::count() {
    return allocations.load();
}
// Building the text allocates through the operators below, so call it after stop() to keep those
// allocations out of the count.
std::string AllocationCounter::keptStacks() {
    std::string out;
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(keptTotal, AllocationStacks::KEPT); ++i)
        out += "allocation " + std::to_string(i) + ":\n" + AllocationStacks::describe(static_cast<int>(i));
    return out;
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The exception is caught here because letting it leave a noexcept function would end the program;
// the caller gets null instead.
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
// Every form of delete ends in free(), which accepts memory from both malloc and aligned_alloc, so
// size and alignment arguments can be ignored.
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
