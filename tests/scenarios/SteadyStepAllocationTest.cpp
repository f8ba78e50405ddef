// Steady running allocates nothing: a full cluster of 62 balloons carried along
// plain path while every kind of moving hazard runs ahead.
//
// This file replaces the global operator new/delete of the test binary; they
// only count (and keep the first call stacks) while `counting` is set.

#include "scenarios/ScenarioSession.h"

#include "engine/physics/PhysicsAllocationCounter.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/FanScript.h"
#include "game/hazards/RotatingPalleteSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocationCount{0};
constexpr int KEPT_STACKS = 4;
constexpr int STACK_DEPTH = 32;
void* stacks[KEPT_STACKS][STACK_DEPTH];
int stackDepths[KEPT_STACKS];

void noteAllocation() {
    if (!counting.load(std::memory_order_relaxed)) return;
    const long n = allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (n < KEPT_STACKS) stackDepths[n] = backtrace(stacks[n], STACK_DEPTH);
}

void* allocate(std::size_t size) {
    noteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    noteAllocation();
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}

std::string keptStacks() {
    std::ostringstream out;
    out << "(resolve the +0x offsets with addr2line -f -C -e <test binary>)\n";
    const long kept = std::min<long>(allocationCount.load(), KEPT_STACKS);
    for (long i = 0; i < kept; ++i) {
        out << "allocation " << i << ":\n";
        char** symbols = backtrace_symbols(stacks[i], stackDepths[i]);
        for (int f = 0; f < stackDepths[i]; ++f) out << "  " << (symbols ? symbols[f] : "?") << "\n";
        std::free(symbols);
    }
    return out.str();
}

}  // namespace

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

using scenarios::ScenarioSession;
using Skyling::Model::LevelState;
using Skyling::PlayerBalloons::BalloonParentStatus;

TEST(SteadyStepAllocation, FullClusterOnPlainPathWhileHazardsMove) {
    ScenarioSession run("ScenarioFullCluster");
    ASSERT_TRUE(run.started());
    run.play();

    // Collect both lines (58 pick-ups on top of the 4 starting balloons) and let them settle.
    auto allSettled = [&] {
        for (auto* slot : run.cluster().getBalloonParents())
            if (slot->status != BalloonParentStatus::Occupied) return false;
        return true;
    };
    for (int frame = 0; frame < 900 && !(allSettled() && run.position().z > 50.0f); ++frame) run.step();
    ASSERT_TRUE(allSettled()) << "the cluster never filled";
    ASSERT_EQ(run.player().collectedBalloons, 62);
    run.step(60);  // warm-up: every per-frame path has run at full size

    Engine::Scene& scene = run.scene();
    auto* cylinder = scene.findObjectOfType<CylinderSpikesScript>();
    auto* bar = scene.findObjectOfType<VerticalBarSpikesScript>();
    auto* pallet = scene.findObjectOfType<RotatingPalleteSpikesScript>();
    auto* fan = scene.findObjectOfType<FanScript>();
    ASSERT_TRUE(cylinder && bar && pallet && fan && fan->blades);
    const float cylinderX = cylinder->movingSpkies->position().x;
    const float barAngle = bar->angle;
    const glm::quat palletTurn = pallet->movingSpkies->rotation();
    const glm::quat bladesTurn = fan->blades->rotation();
    const size_t nodes = scene.nodeCount();
    const float startZ = run.position().z;

    backtrace(stacks[0], 1);  // loads the unwinder before counting
    Engine::PhysicsAllocationCounter physicsAllocations;
    allocationCount = 0;
    counting = true;
    run.step(120);
    counting = false;
    const long allocations = allocationCount.load();

    EXPECT_EQ(allocations, 0) << keptStacks();
    EXPECT_EQ(physicsAllocations.allocations(), 0u) << "Bullet allocated in steady steps";

    // The stretch really was steady and the hazards really moved.
    EXPECT_EQ(run.state(), LevelState::LevelPlaying);
    EXPECT_EQ(run.player().collectedBalloons, 62);
    EXPECT_TRUE(allSettled());
    EXPECT_EQ(scene.nodeCount(), nodes) << "nothing created or destroyed";
    EXPECT_NEAR(run.position().z - startZ, 18.0f, 1e-2f);
    EXPECT_NE(cylinder->movingSpkies->position().x, cylinderX);
    EXPECT_NE(bar->angle, barAngle);
    EXPECT_NE(pallet->movingSpkies->rotation(), palletTurn);
    EXPECT_NE(fan->blades->rotation(), bladesTurn);
}
