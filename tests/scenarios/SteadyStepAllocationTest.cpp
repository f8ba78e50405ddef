// Steady running allocates nothing: a full cluster of 62 balloons carried along
// plain path while every kind of moving hazard runs ahead.
// The allocations are counted by support/AllocationCounter, which replaces
// the test binary's operator new/delete.

#include "scenarios/ScenarioSession.h"
#include "support/AllocationCounter.h"

#include "engine/physics/PhysicsAllocationCounter.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/FanScript.h"
#include "game/hazards/RotatingPalleteSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"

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

    Engine::PhysicsAllocationCounter physicsAllocations;
    AllocationCounter::start();
    run.step(120);
    AllocationCounter::stop();

    EXPECT_EQ(AllocationCounter::count(), 0u)
        << "first allocations (resolve with addr2line -e skyling_tests):\n"
        << AllocationCounter::keptStacks();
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
