/*
 * Drives PhysicsWorld through its public calls and checks which touches it reports as new. Small
 * builders fill a ColliderDefinition, place() adds it and gives it a pose, and step() has to run
 * before contactEnters() shows what began to touch. A touch that lasts is silent, so the tests
 * move, rescale, remove or refilter colliders between steps and count what comes back. Distances
 * lie close to the sum of two half sizes, so a small error in shape, scale or margin changes the
 * answer. Later tests look at cost: Bullet allocations and how the broadphase trees are filled.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsAllocationCounter.h"

using Engine::BroadphaseTreeStats;
using Engine::ColliderContact;
using Engine::ColliderDefinition;
using Engine::ColliderHandle;
using Engine::ColliderShape;
using Engine::PhysicsWorld;

namespace {

// glm's quaternion constructor takes w first, so this is no rotation.
const glm::quat IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

ColliderDefinition box(glm::vec3 size) {
    ColliderDefinition d;
    d.shape = ColliderShape::Box;
    d.size = size;
    return d;
}

ColliderDefinition sphere(float radius) {
    ColliderDefinition d;
    d.shape = ColliderShape::Sphere;
    d.radius = radius;
    return d;
}

// The cases below use direction 0 for a capsule lying along x and 1 for one standing along y.
ColliderDefinition capsule(float radius, float height, int direction) {
    ColliderDefinition d;
    d.shape = ColliderShape::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

ColliderDefinition cylinder(float radius, float height) {
    ColliderDefinition d;
    d.shape = ColliderShape::Cylinder;
    d.radius = radius;
    d.height = height;
    return d;
}

// Takes the definition by value and hands back the changed copy, so it can wrap a builder call
// inside a case table.
ColliderDefinition withCenter(ColliderDefinition d, glm::vec3 center) {
    d.center = center;
    return d;
}

ColliderDefinition onLayer(ColliderDefinition d, int layer) {
    d.layer = layer;
    return d;
}

// An aggregate with defaults after the definition, so a case names only the leading values it
// needs; the rest mean origin, unit scale and no rotation.
struct Placed {
    ColliderDefinition definition;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::quat rotation = IDENTITY;
};

// Checks with EXPECT because gtest's ASSERT macros need a function that returns void, and this one
// has to return the handle.
ColliderHandle place(PhysicsWorld& world, const Placed& p) {
    const ColliderHandle h = world.addCollider(p.definition);
    EXPECT_TRUE(world.setTransform(h, p.position, p.rotation, p.scale));
    return h;
}

// Also turns the collider back to no rotation and passes no scale, so use it only for colliders
// that need neither. A failed ASSERT leaves this helper, not the test that called it.
void moveTo(PhysicsWorld& world, ColliderHandle h, glm::vec3 position) {
    ASSERT_TRUE(world.setTransform(h, position, IDENTITY));
}

// Copies the contacts into a vector, so a test can keep one step's result and compare it after
// later steps.
std::vector<ColliderContact> stepAndCollect(PhysicsWorld& world) {
    world.step();
    const auto enters = world.contactEnters();
    return {enters.begin(), enters.end()};
}

}  // namespace

// Each case places two colliders and says whether their shapes really touch.
TEST(PhysicsWorld, ShapesTouchOnlyWhereTheirSurfacesMeet) {
    // Turning x by 90 degrees about y lands it on the z axis, so a box 2 long in x then reaches 1
    // to either side along z.
    const glm::quat quarterTurnY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    struct Case {
        std::string name;
        Placed a;
        Placed b;
        bool touch;
    };
    // The corner case: the nearest corner is (0.5, 0.5) and the centre (0.9, 0.9), 0.566 away and
    // beyond the radius 0.5, though the bounds overlap by 0.1. The thin box has a half thickness
    // of 0.01: a sphere bottom at 0.005 touches and one at 0.02 does not, so extra collision
    // margin would show. With scale 2 the offset box is centred at 2 and ends at 3, past the
    // sphere's near side at 2.95; unscaled it ends at 1.5.
    const std::vector<Case> cases = {
        {"unit boxes 1.0 apart touch", {box({1, 1, 1})}, {box({1, 1, 1}), {1, 0, 0}}, true},
        {"boxes of 0.98 1.0 apart do not",
         {box(glm::vec3(0.98f))},
         {box(glm::vec3(0.98f)), {1, 0, 0}},
         false},
        {"unit boxes touch far along the path",
         {box({1, 1, 1}), {0, 0, 1500}},
         {box({1, 1, 1}), {1, 0, 1500}},
         true},
        {"sphere off a box corner with overlapping bounds",
         {box({1, 1, 1})},
         {sphere(0.5f), {0.9f, 0.9f, 0}},
         false},
        {"sphere 0.01 off a face, inside the contact threshold",
         {box({1, 1, 1})},
         {sphere(0.5f), {1.01f, 0, 0}},
         false},
        {"sphere 0.01 into a face", {box({1, 1, 1})}, {sphere(0.5f), {0.99f, 0, 0}}, true},
        {"box stretched by scale reaches",
         {box({1, 1, 1}), {}, {3, 1, 1}},
         {sphere(0.5f), {1.9f, 0, 0}},
         true},
        {"same box unscaled does not", {box({1, 1, 1})}, {sphere(0.5f), {1.9f, 0, 0}}, false},
        {"sphere grows with its largest scale axis",
         {box({1, 1, 1})},
         {sphere(0.5f), {1.4f, 0, 0}, {1, 2, 1}},
         true},
        {"thin box keeps its thickness", {box({1, 0.02f, 1})}, {sphere(0.5f), {0, 0.505f, 0}}, true},
        {"thin box is no thicker", {box({1, 0.02f, 1})}, {sphere(0.5f), {0, 0.52f, 0}}, false},
        {"box made thin by scale keeps its thickness",
         {box({1, 1, 1}), {}, {1, 0.02f, 1}},
         {sphere(0.5f), {0, 0.505f, 0}},
         true},
        {"box made thin by scale is no thicker",
         {box({1, 1, 1}), {}, {1, 0.02f, 1}},
         {sphere(0.5f), {0, 0.52f, 0}},
         false},
        {"capsule along x reaches along x", {capsule(0.25f, 2, 0)}, {sphere(0.25f), {1.2f, 0, 0}}, true},
        {"capsule along y does not reach along x",
         {capsule(0.25f, 2, 1)},
         {sphere(0.25f), {1.2f, 0, 0}},
         false},
        {"capsule height follows the scale of its axis",
         {capsule(0.25f, 1, 1), {}, {1, 2, 1}},
         {sphere(0.25f), {0, 1.2f, 0}},
         true},
        {"cylinder side touches", {cylinder(0.5f, 1)}, {box({1, 1, 1}), {0.99f, 0, 0}}, true},
        {"cylinder side does not reach", {cylinder(0.5f, 1)}, {box({1, 1, 1}), {1.01f, 0, 0}}, false},
        {"cylinder top touches", {cylinder(0.5f, 1)}, {sphere(0.5f), {0, 0.99f, 0}}, true},
        {"cylinder top does not reach", {cylinder(0.5f, 1)}, {sphere(0.5f), {0, 1.01f, 0}}, false},
        {"centre offset scales with the owner",
         {withCenter(box({1, 1, 1}), {1, 0, 0}), {}, {2, 2, 2}},
         {sphere(0.25f), {3.2f, 0, 0}},
         true},
        {"centre offset unscaled",
         {withCenter(box({1, 1, 1}), {1, 0, 0})},
         {sphere(0.25f), {3.2f, 0, 0}},
         false},
        {"rotation turns a long box onto z",
         {box({2, 0.2f, 0.2f}), {}, {1, 1, 1}, quarterTurnY},
         {sphere(0.1f), {0, 0, 1.05f}},
         true},
        {"unrotated long box lies along x", {box({2, 0.2f, 0.2f})}, {sphere(0.1f), {0, 0, 1.05f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no collider or remembered pair carries over to the next.
        PhysicsWorld world;
        place(world, c.a);
        place(world, c.b);
        // Comparing the count also catches one pair reported twice.
        EXPECT_EQ(stepAndCollect(world).size(), c.touch ? 1u : 0u);
    }
}

// The box reaches 0.5 and the ball 0.5, so they touch while their centres are at most 1.0 apart
// along x. The ball moves across that limit and back, and an enter is due only on the way in.
TEST(PhysicsWorld, ReportsEnterOncePerTouchAndAgainAfterSeparation) {
    PhysicsWorld world;
    int boxOwner = 0;
    ColliderDefinition boxDefinition = box({1, 1, 1});
    boxDefinition.userPointer = &boxOwner;
    // A trigger's touches are listed like those of a solid collider; the flag is only there to be
    // read back.
    boxDefinition.isTrigger = true;
    const ColliderHandle wall = place(world, {boxDefinition});
    ColliderDefinition ballDefinition = sphere(0.5f);
    ballDefinition.userHandle = 42;
    const ColliderHandle ball = place(world, {ballDefinition, {3, 0, 0}});

    EXPECT_TRUE(stepAndCollect(world).empty());
    moveTo(world, ball, {0.9f, 0, 0});
    const auto first = stepAndCollect(world);
    ASSERT_EQ(first.size(), 1u);
    // The pair has the collider with the lower index first, here the wall, which was added first.
    EXPECT_EQ(first[0], (ColliderContact{wall, ball}));
    EXPECT_EQ(world.userPointer(first[0].first), &boxOwner);
    EXPECT_EQ(world.userHandle(first[0].second), 42u);
    EXPECT_TRUE(world.isTrigger(wall));
    EXPECT_FALSE(world.isTrigger(ball));

    // Still touching while it moves deeper, and while it does not move at all.
    for (float x : {0.8f, 0.7f, 0.7f, 0.6f}) {
        moveTo(world, ball, {x, 0, 0});
        EXPECT_TRUE(stepAndCollect(world).empty()) << "at x " << x;
    }
    moveTo(world, ball, {1.01f, 0, 0});  // apart, but within Bullet's contact threshold
    EXPECT_TRUE(stepAndCollect(world).empty());
    moveTo(world, ball, {0.95f, 0, 0});
    // This second enter shows that the step at 1.01 really ended the touch, although it reported
    // nothing itself.
    EXPECT_EQ(stepAndCollect(world).size(), 1u);

    // A change of scale alone can start a touch.
    moveTo(world, ball, {3, 0, 0});
    EXPECT_TRUE(stepAndCollect(world).empty());
    // Scale 6 makes the radius 3, so the ball now reaches from x 3 back to the middle of the box
    // without having moved.
    ASSERT_TRUE(world.setTransform(ball, {3, 0, 0}, IDENTITY, glm::vec3(6.0f)));
    EXPECT_EQ(stepAndCollect(world).size(), 1u);
}

TEST(PhysicsWorld, LayerMatrixDecidesWhichPairsAreReported) {
    constexpr int PLAYER = 10, BALLOON = 11, GEM = 17;
    PhysicsWorld world;
    // Set in one order and read back in the other: the matrix is symmetric.
    world.setLayersCollide(PLAYER, BALLOON, false);
    EXPECT_FALSE(world.layersCollide(BALLOON, PLAYER));
    EXPECT_TRUE(world.layersCollide(PLAYER, GEM));

    // The player stands at the origin with radius 0.3, and spheres of 0.3 at x 0.4 and -0.4 both
    // overlap it. Those two are 0.8 apart, more than the 0.6 they need, so the only possible pairs
    // are with the player.
    const ColliderHandle player = place(world, {onLayer(capsule(0.3f, 2, 1), PLAYER)});
    place(world, {onLayer(sphere(0.3f), BALLOON), {0.4f, 0, 0}});
    const ColliderHandle gem = place(world, {onLayer(sphere(0.3f), GEM), {-0.4f, 0, 0}});
    auto enters = stepAndCollect(world);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0], (ColliderContact{player, gem}));

    // Turned on while already overlapping: reported from the next step on.
    world.setLayersCollide(BALLOON, PLAYER, true);
    enters = stepAndCollect(world);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(world.layer(enters[0].second), BALLOON);
    EXPECT_TRUE(stepAndCollect(world).empty());

    // Off and on again counts as a new touch; the gem pair is not reported again.
    world.setLayersCollide(PLAYER, BALLOON, false);
    EXPECT_TRUE(stepAndCollect(world).empty());
    world.setLayersCollide(PLAYER, BALLOON, true);
    enters = stepAndCollect(world);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(world.layer(enters[0].second), BALLOON);

    // A layer of its own with itself.
    world.setLayersCollide(GEM, GEM, false);
    // At -0.5 the new gem is 0.5 from the player and touches it, and it lies almost on top of the
    // first gem, which only the layer rule keeps quiet. The balloon is 0.9 away, out of reach.
    place(world, {onLayer(sphere(0.3f), GEM), {-0.5f, 0, 0}});
    enters = stepAndCollect(world);
    ASSERT_EQ(enters.size(), 1u);  // the new gem with the player only
    EXPECT_EQ(enters[0].first, player);
}

TEST(PhysicsWorld, RemovingAColliderDropsItsPairs) {
    PhysicsWorld world;
    const ColliderHandle a = place(world, {box({1, 1, 1})});
    // The two spheres are 1.8 apart and cannot touch each other, so both pairs belong to the box.
    const ColliderHandle b = place(world, {sphere(0.5f), {0.9f, 0, 0}});
    const ColliderHandle c = place(world, {sphere(0.5f), {-0.9f, 0, 0}});
    EXPECT_EQ(stepAndCollect(world).size(), 2u);

    ASSERT_TRUE(world.removeCollider(b));
    EXPECT_FALSE(world.contains(b));
    // A dead handle is refused rather than fatal: removal and placing return false, and its layer
    // reads -1.
    EXPECT_FALSE(world.removeCollider(b));
    EXPECT_FALSE(world.setTransform(b, {0, 0, 0}, IDENTITY));
    EXPECT_EQ(world.layer(b), -1);
    EXPECT_EQ(world.colliderCount(), 2u);
    EXPECT_TRUE(stepAndCollect(world).empty());  // a and c keep touching: no new enter

    // The freed slot is reused under a new generation; the old handle stays dead.
    const ColliderHandle d = place(world, {sphere(0.5f), {0.9f, 0, 0}});
    EXPECT_EQ(d.index, b.index);
    // Same index but a different handle: comparing the index alone would take the new collider for
    // the removed one.
    EXPECT_NE(d, b);
    EXPECT_FALSE(world.contains(b));
    const auto enters = stepAndCollect(world);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].first, a);
    EXPECT_EQ(enters[0].second, d);

    // Removed and added back at once: a new touch.
    ASSERT_TRUE(world.removeCollider(c));
    const ColliderHandle e = place(world, {sphere(0.5f), {-0.9f, 0, 0}});
    const auto again = stepAndCollect(world);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].second, e);

    // Removed after its partner moved away since the last step: the pair is
    // dropped all the same, and the partner touches anew when it comes back.
    moveTo(world, d, {40, 0, 0});
    ASSERT_TRUE(world.removeCollider(a));
    const ColliderHandle f = place(world, {box({1, 1, 1})});
    moveTo(world, d, {0.9f, 0, 0});
    const auto back = stepAndCollect(world);
    // One pair with d, which came back, and one with e, which never left its place. The new box is
    // first in both, so its index is lower than theirs.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].first, f);
    EXPECT_EQ(back[1].first, f);
}

// Plays the same random scene twice and compares the logs. An order that hung on addresses or on
// leftovers of an earlier world could differ between the runs.
TEST(PhysicsWorld, EnterEventsAreSortedAndRepeatable) {
    auto run = [] {
        // The fixed seed gives both runs the same numbers. The coordinates are drawn inside
        // braces, where C++ evaluates from left to right, so x is drawn before z; as plain
        // function arguments their order would be open.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(-6.0f, 6.0f);
        PhysicsWorld world;
        std::vector<ColliderHandle> handles;
        for (int i = 0; i < 60; ++i) {
            const ColliderDefinition d = i % 2 ? sphere(0.6f) : box({1, 1, 1});
            handles.push_back(place(world, {d, {coordinate(random), 0, coordinate(random)}}));
        }
        std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> log;
        for (int stepIndex = 0; stepIndex < 40; ++stepIndex) {
            // Moves every third collider, 20 of the 60, so pairs of two resting colliders persist
            // among the changing ones.
            for (std::size_t i = 0; i < handles.size(); i += 3) {
                world.setTransform(handles[i], {coordinate(random), 0, coordinate(random)}, IDENTITY);
            }
            world.step();
            const auto enters = world.contactEnters();
            for (std::size_t k = 0; k < enters.size(); ++k) {
                // Strictly less, so a collider paired with itself fails too.
                EXPECT_LT(enters[k].first.index, enters[k].second.index);
                if (k > 0) {
                    const auto previous = std::tie(enters[k - 1].first.index, enters[k - 1].second.index);
                    // Strictly rising pairs also rule out a duplicate within one step.
                    EXPECT_LT(previous, std::tie(enters[k].first.index, enters[k].second.index));
                }
                log.emplace_back(stepIndex, enters[k].first.index, enters[k].second.index);
            }
        }
        return log;
    };
    const auto first = run();
    // Guards the comparison below, which two empty logs would pass.
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(first, run());
}

// A level-like scene: static colliders along the path, a group moving through them.
TEST(PhysicsWorld, SteadyStateStepsMakeNoBulletAllocations) {
    PhysicsWorld world;
    for (int i = 0; i < 230; ++i) {
        const float z = float(i) * 0.8f;
        place(world, {i % 3 ? sphere(0.4f) : box({1, 1, 1}), {float(i % 5) * 1.2f - 2.4f, 0.5f, z}});
    }
    std::vector<ColliderHandle> moving;
    // They start at y 3, above the static colliders, whose tops are at 1.0 or lower, and 1 apart
    // with radius 0.3, so nothing touches them until the first frame moves them.
    for (int i = 0; i < 70; ++i) moving.push_back(place(world, {sphere(0.3f), {0, 3, float(i)}}));

    constexpr int PERIOD = 120;
    auto stepAt = [&](int frame) {
        for (std::size_t i = 0; i < moving.size(); ++i) {
            // The frame enters only modulo PERIOD, so the motion repeats exactly after 120 frames.
            // Adding i puts each mover at a different point of its circle, which spreads the
            // contacts over the frames.
            const float phase = 6.2831853f * float(frame % PERIOD) / PERIOD + float(i);
            world.setTransform(moving[i], {3.0f * std::sin(phase), 0.5f + std::cos(phase), float(i) * 2.6f},
                               IDENTITY);
        }
        world.step();
        return world.contactEnters().size();
    };
    std::size_t warmUpEnters = 0;
    // Two rounds are needed: the first starts from the placement at y 3, and only the second
    // includes the jump from frame 119 back to frame 0. After that the measured round meets no
    // situation the buffers have not already held.
    for (int frame = 0; frame < 2 * PERIOD; ++frame) warmUpEnters += stepAt(frame);
    EXPECT_GT(warmUpEnters, 0u);

    // Created after the warm-up, so that the allocations made while the scene grows are not held
    // against the steady state.
    Engine::PhysicsAllocationCounter counter;
    for (int frame = 0; frame < PERIOD; ++frame) stepAt(frame);
    EXPECT_EQ(counter.allocations(), 0u);
}

// A scene's load adds its colliders at the origin and places them before the
// first step: each layer's tree is then built once from the final boxes,
// not by one insert and one re-insert per collider (quadratic when they all
// start at one point). Later additions go in one by one unless they are many.
TEST(PhysicsWorld, CollidersAddedTogetherAreTreedInOnePass) {
    constexpr int ROW = 100, ROWS = 100, STACKED = 2000;
    constexpr int GRID = 3, PILE = 4;
    PhysicsWorld world;
    // Without this the pile alone would give 2000 * 1999 / 2 pairs, nearly two million.
    world.setLayersCollide(PILE, PILE, false);
    world.setLayersCollide(GRID, PILE, false);
    // Spheres 0.9 apart along x touch their row neighbours only.
    auto addRow = [&](float z) {
        // Radii add up to 1.0, so neighbours at 0.9 touch and the next but one at 1.8 does not. A
        // row of 100 gives 99 pairs, and rows 5 apart never meet.
        for (int i = 0; i < ROW; ++i) place(world, {onLayer(sphere(0.5f), GRID), {0.9f * float(i), 0, z}});
    };
    for (int r = 0; r < ROWS; ++r) addRow(5.0f * float(r));
    // A pile at one point that meets nothing: the worst case for inserts.
    for (int i = 0; i < STACKED; ++i) place(world, {onLayer(box({1, 1, 1}), PILE), {0, 50, 0}});

    EXPECT_EQ(stepAndCollect(world).size(), std::size_t(ROWS * (ROW - 1)));
    BroadphaseTreeStats stats = world.broadphaseTreeStats();
    // One build for each of the two layers in use, holding 10000 + 2000 leaves. The zero inserts
    // and re-inserts show that placing before the first step did no tree work.
    EXPECT_EQ(stats.bulkBuilds, 2);
    EXPECT_EQ(stats.bulkLeaves, ROW * ROWS + STACKED);
    EXPECT_EQ(stats.inserts, 0);
    EXPECT_EQ(stats.reinserts, 0);

    // A few more go in one by one and still find their pairs.
    const ColliderHandle a = place(world, {onLayer(sphere(0.5f), GRID), {-0.9f, 0, 0}});
    const ColliderHandle b = place(world, {onLayer(sphere(0.5f), GRID), {-0.9f, 0, 5}});
    std::vector<ColliderContact> enters = stepAndCollect(world);
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_TRUE(enters[0].first == a || enters[0].second == a);
    EXPECT_TRUE(enters[1].first == b || enters[1].second == b);
    stats = world.broadphaseTreeStats();
    EXPECT_EQ(stats.inserts, 2);
    EXPECT_EQ(stats.bulkBuilds, 2);

    // A second level's worth at once rebuilds that layer, old leaves included.
    for (int r = 0; r < 40; ++r) addRow(1000.0f + 5.0f * float(r));
    EXPECT_EQ(stepAndCollect(world).size(), std::size_t(40 * (ROW - 1)));
    stats = world.broadphaseTreeStats();
    EXPECT_EQ(stats.bulkBuilds, 3);
    // The counters run on from the start: 12000 leaves of the first step plus 14002 for the
    // rebuilt grid layer, which are 10000 old, a and b, and 4000 new. The pile's tree is not built
    // again.
    EXPECT_EQ(stats.bulkLeaves, ROW * ROWS + STACKED + ROW * ROWS + 2 + 40 * ROW);
    // The first few of them went in one by one before the rest waited.
    EXPECT_EQ(stats.inserts, 2 + Engine::BROADPHASE_BULK_MIN);

    // Leaving its fattened volume re-inserts a leaf (so did those put in one
    // by one, at the origin, when placed); moving within it does not.
    const long placed = world.broadphaseTreeStats().reinserts;
    EXPECT_EQ(placed, 2 + Engine::BROADPHASE_BULK_MIN);
    // A shift of 0.05 stays inside the fattened volume, while the later jump to -30 leaves it.
    moveTo(world, a, {-0.95f, 0, 0});
    world.step();
    EXPECT_EQ(world.broadphaseTreeStats().reinserts, placed);
    moveTo(world, a, {-30.0f, 0, 0});
    world.step();
    EXPECT_EQ(world.broadphaseTreeStats().reinserts, placed + 1);
    // Removing colliders that never reached a tree is fine too.
    for (int i = 0; i < 50; ++i) {
        const ColliderHandle h = world.addCollider(sphere(0.5f));
        EXPECT_TRUE(world.removeCollider(h));
    }
    world.step();
    EXPECT_EQ(world.broadphaseTreeStats().bulkBuilds, 3);
}

TEST(PhysicsWorld, BadDefinitionValuesAreReportedAndReplaced) {
    Engine::Log::clearForTests();
    PhysicsWorld world;
    // One negative side and a layer past 31: both faults must be logged, not just the first one
    // found.
    ColliderDefinition d = box({1, -2, 1});
    d.layer = 40;
    d.name = "Spikes/Trigger";
    const ColliderHandle h = world.addCollider(d);
    EXPECT_EQ(world.layer(h), 0);
    // Kept as a reference, so the search also sees lines logged later, such as the one about the
    // pose.
    const auto& lines = Engine::Log::lines();
    auto logged = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    EXPECT_TRUE(logged("collider 'Spikes/Trigger': layer 40 is outside 0..31"));
    EXPECT_TRUE(logged("collider 'Spikes/Trigger': box size (1, -2, 1) must be positive"));

    // The replacement is a working unit box.
    place(world, {sphere(0.5f), {0.99f, 0, 0}});
    // With a replaced half size of 0.5 and the radius 0.5 they reach 1.0, just past the distance
    // of 0.99.
    EXPECT_EQ(stepAndCollect(world).size(), 1u);

    const float nan = std::nanf("");
    // A pose with a NaN is refused and logged, but the collider stays in the world.
    EXPECT_FALSE(world.setTransform(h, {nan, 0, 0}, IDENTITY));
    EXPECT_TRUE(logged("collider 'Spikes/Trigger': pose is not finite"));
    EXPECT_TRUE(world.contains(h));
}
