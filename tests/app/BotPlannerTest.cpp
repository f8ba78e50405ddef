/*
 * Builds small courses by hand, has a BotPlanner plan through them and checks the line it chooses.
 * planLevel takes the course first, then plan takes the character's state; after that path() gives
 * the x and step() the z for the same step index. plan may be called again without planLevel, and
 * then works from the course as it stands in the planner.
 */
#include "app/BotPlanner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace BotCourse;

// A straight platform from z = -5 to 200, x from -3 to 3, top at y = 0.
Course flatCourse() {
    Course c;
    c.ground.push_back(Ground{-5.0f, 200.0f, -3.0f, 3.0f, 0.0f, 0.0f, false});
    return c;
}

// Balloons and free slots add up to 62, so changing the count keeps the state consistent: 4
// balloons leave 58 slots. All of the balloons count as settled.
Character standingAt(float x, int balloons = 4) {
    Character ch;
    ch.position = {x, 0.0f, 0.0f};
    ch.grounded = true;
    ch.balloons = balloons;
    ch.settled = balloons;
    ch.freeSlots = 62 - balloons;
    return ch;
}

// The planned x where the profile first reaches z.
float plannedXAt(const BotPlanner& p, float z) {
    // Steps run from 0 to STEPS inclusive. There is no interpolation, so the answer belongs to the
    // first step at or past z; if the profile never gets there, the last x stands in.
    for (int s = 0; s <= BotPlanner::STEPS; ++s)
        if (p.step(s).z >= z) return p.path()[static_cast<size_t>(s)];
    return p.path().back();
}

TEST(BotPlanner, KeepsToTheGroundAndGoesAroundAWall) {
    Course c = flatCourse();
    c.walls.push_back(Box{{-1.0f, 0.0f, 10.0f}, {3.0f, 2.0f, 11.0f}});  // leaves x < -1 open
    BotPlanner p;
    p.planLevel(c);
    // Starts right in front of the wall. To pass it the line must get from 1.5 to below -1.42,
    // which at 0.4 a step takes at least eight steps.
    p.plan(standingAt(1.5f));
    for (int s = 1; s <= BotPlanner::STEPS; ++s) {
        const float x = p.path()[static_cast<size_t>(s)];
        EXPECT_LT(p.cost(s, BotPlanner::cellAt(x)), BotPlanner::UNREACHABLE) << "step " << s;
        // The line keeps 0.3 from the platform's edges, so x stays within -2.7 and 2.7. Around the
        // wall the margin is 0.42, checked from z = 9.58 to 11.42. The 1e-4 allows for float
        // rounding.
        EXPECT_GE(x, -3.0f + 0.3f - 1e-4f);
        EXPECT_LE(x, 3.0f - 0.3f + 1e-4f);
        if (p.step(s).z > 10.0f - 0.42f && p.step(s).z < 11.0f + 0.42f) {
            EXPECT_LT(x, -1.0f - 0.42f + 1e-4f);
        }
    }
    // It moves no faster sideways than a step allows.
    for (int s = 1; s <= BotPlanner::STEPS; ++s)
        EXPECT_LE(std::fabs(p.path()[static_cast<size_t>(s)] - p.path()[static_cast<size_t>(s - 1)]),
                  0.4f + 1e-4f);
}

TEST(BotPlanner, TakesTheCheapestCubeLaneItsBalloonsCanPayFor) {
    struct Case {
        std::array<int, 5> counts;
        int settled;
        int lane;
    };
    // In the tie, lanes 1 and 3 hold two cubes each at x = -1.2 and 1.2. From -0.5 they are 0.7
    // and 1.7 away, so lane 1 wins.
    const Case cases[] = {
        {{5, 5, 1, 5, 5}, 4, 2},  // the only lane it can afford
        {{3, 2, 6, 2, 9}, 4, 1},  // a tie in cubes: the lane nearer the character (it stands at x = -0.5)
        {{7, 8, 9, 6, 8}, 2, 3},  // none affordable: the fewest cubes
        {{0, 4, 4, 4, 4}, 4, 0},  // an empty lane costs nothing
    };
    for (const Case& k : cases) {
        Course c = flatCourse();
        CubeWall w;
        w.z = 30.0f;
        w.buttonZ = 19.0f;
        w.laneX = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
        w.counts = k.counts;
        // The boxes are stacked from the same counts the wall carries, so both descriptions of it
        // agree. Each is 1 high with a gap of 0.1: the second starts at 1.15.
        for (int lane = 0; lane < 5; ++lane)
            for (int i = 0; i < k.counts[lane]; ++i)
                w.cubes.push_back(CubeBox{Box{{w.laneX[lane] - 0.5f, 0.05f + 1.1f * i, 29.5f},
                                              {w.laneX[lane] + 0.5f, 1.05f + 1.1f * i, 30.5f}},
                                          lane});
        c.cubeWalls.push_back(w);
        BotPlanner p;
        p.planLevel(c);
        Character ch = standingAt(-0.5f, k.settled);
        p.plan(ch);
        SCOPED_TRACE(testing::Message()
                     << "counts " << k.counts[0] << k.counts[1] << k.counts[2] << k.counts[3] << k.counts[4]);
        EXPECT_EQ(p.course().cubeWalls[0].lane, k.lane);
        // The line has to be in the lane already at the button and stay there up to the wall.
        for (float z : {19.0f, 24.0f, 30.0f}) EXPECT_NEAR(plannedXAt(p, z), w.laneX[k.lane], 0.25f + 1e-4f);
    }
}

TEST(BotPlanner, SteersForPickUpsAndLeavesTakenOnes) {
    Course c = flatCourse();
    for (int i = 0; i < 6; ++i) c.pickups.push_back(Pickup{{2.4f, 0.9f, 20.0f + 1.2f * i}, 0.4f, false});
    BotPlanner p;
    p.planLevel(c);
    p.plan(standingAt(-2.0f));
    EXPECT_NEAR(plannedXAt(p, 23.0f), 2.4f, 0.65f) << "within reach of the gems";

    // Changes the planner's own course, not the local c, which the second plan would not see.
    for (Pickup& pickup : p.course().pickups) pickup.available = false;
    p.plan(standingAt(-2.0f));
    EXPECT_NEAR(plannedXAt(p, 23.0f), -2.0f, 0.3f) << "nothing left to steer for";
}

TEST(BotPlanner, PlansOnPastAGapTooLongForItsBalloons) {
    Course c;
    c.ground.push_back(Ground{-5.0f, 5.0f, -3.0f, 3.0f, 0.0f, 0.0f, false});
    c.ground.push_back(Ground{60.0f, 200.0f, -3.0f, 3.0f, -2.0f, -2.0f, false});  // out of reach
    BotPlanner p;
    p.planLevel(c);
    p.plan(standingAt(0.5f));
    // The far platform starts 55 further on, so the plan ends in the air. It must still give
    // usable numbers for every step.
    EXPECT_FALSE(p.step(BotPlanner::STEPS).grounded);
    for (float x : p.path()) EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
