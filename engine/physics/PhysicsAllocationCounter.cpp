/*
 * Routes Bullet's heap requests through malloc and free while a counter object lives, and adds one
 * to a process-wide count for each request, which the object can read and zero.
 */
#include "engine/physics/PhysicsAllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace Engine {
namespace {

std::atomic<std::uint64_t> allocationCount{0};

void* countingAlloc(size_t size) {
    // Relaxed order is enough: the count guards no other data.
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// Blocks taken before the hook was set are released here too: both sides use malloc.
void countingFree(void* block) {
    std::free(block);
}

}  // namespace

PhysicsAllocationCounter::PhysicsAllocationCounter() {
    allocationCount.store(0, std::memory_order_relaxed);
    btAlignedAllocSetCustom(countingAlloc, countingFree);
}

PhysicsAllocationCounter::~PhysicsAllocationCounter() {
    // Null for both makes Bullet go back to its default allocator.
    btAlignedAllocSetCustom(nullptr, nullptr);
}

std::uint64_t PhysicsAllocationCounter::allocations() const {
    return allocationCount.load(std::memory_order_relaxed);
}

void PhysicsAllocationCounter::reset() {
    allocationCount.store(0, std::memory_order_relaxed);
}

}  // namespace Engine
