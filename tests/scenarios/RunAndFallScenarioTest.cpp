// The character's run, fall and balloon cluster through whole frames of the
// real game.

#include "scenarios/ScenarioSession.h"

#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/player/PlayerFlyManager.h"

#include <cmath>

using scenarios::ScenarioSession;
using Skyling::Model::LevelState;
using Skyling::PlayerBalloons::BalloonParentStatus;
using Skyling::PlayerBalloons::BalloonStatus;

// Compares every frame with the one before it, so a single uneven step fails even if the total
// distance comes out right.
TEST(RunScenario, StandsBeforePlayThenRunsPointFifteenAFrame) {
    ScenarioSession run("ScenarioFlatRun");
    ASSERT_TRUE(run.started());
    ASSERT_EQ(run.state(), LevelState::LevelLoaded);

    const glm::vec3 start = run.position();
    run.step(30);
    EXPECT_EQ(run.position(), start) << "before play the character stands still";

    run.play();
    glm::vec3 last = run.position();
    // Taken after play() returns, because play() itself steps frames that must not count towards
    // the 18 units.
    const glm::vec3 playing = last;
    for (int frame = 1; frame <= 120; ++frame) {
        run.step();
        const glm::vec3 now = run.position();
        // 9 units a second at 60 frames a second is 9 / 60 = 0.15 a frame. Only z gets a
        // tolerance; x and y must stay bit for bit the same.
        ASSERT_NEAR(now.z - last.z, 0.15f, 1e-4f) << "frame " << frame;
        ASSERT_EQ(now.x, last.x) << "nothing steers, frame " << frame;
        ASSERT_EQ(now.y, last.y) << "flat platform, frame " << frame;
        ASSERT_TRUE(run.player().isGrounded);
        last = now;
    }
    EXPECT_NEAR(last.z - playing.z, 18.0f, 1e-3f) << "two seconds at 9 units a second";
}

// First lets the character run off a ledge and reach full speed with no balloons, then raises the
// count row by row and checks the cap, the current speed and the distance really fallen.
TEST(FallScenario, TopFallSpeedFollowsTheHeldBalloonCount) {
    ScenarioSession run("ScenarioLongDrop");
    ASSERT_TRUE(run.started());
    run.play();

    // Held counts set through the player record before every step; each row's cap
    // is lower than the one before, so the speed drops to it at once.
    struct Row {
        int balloons;
        float topSpeed;
    };
    // The cap falls in a straight line from 12.0 at no balloons to 3.7 at 30, about 0.2767 for
    // each balloon: 4 balloons give 12 - 4 * 0.2767 = 10.893. The 29, 30 and 40 rows pin the point
    // where it stops falling.
    const Row rows[] = {{0, 12.0f},       {4, 10.893333f},  {10, 9.2333336f}, {20, 6.4666667f},
                        {29, 3.9766665f}, {30, 3.6999998f}, {40, 3.6999998f}};

    auto& fly = *run.character().playerFlyManager;
    auto stepWith = [&](int balloons) {
        run.player().collectedBalloons = balloons;
        run.step();
    };

    // Off the ledge and accelerating from rest at 7 units a second squared.
    int frames = 0;
    // The frame limit turns a character that never leaves the ledge into a failed assertion
    // instead of an endless loop.
    while (run.player().isGrounded && frames < 60) {
        stepWith(0);
        ++frames;
    }
    ASSERT_FALSE(run.player().isGrounded) << "the character never left the ledge";
    // The loop stops on the first frame in the air, so exactly one frame of acceleration has been
    // added: 7 / 60, about 0.117.
    EXPECT_NEAR(fly.currentSpeed, 7.0f / 60.0f, 1e-6f) << "the fall starts from rest";
    // Reaching 12 at 7 / 60 a frame takes about 103 frames, so 130 more leave the speed at its cap
    // before the first row is checked.
    for (int i = 0; i < 130; ++i) stepWith(0);

    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.balloons << " balloons");
        // The first of the three steps must already show the new cap; the other two show that it
        // holds.
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 before = run.position();
            stepWith(row.balloons);
            const glm::vec3 after = run.position();
            EXPECT_FLOAT_EQ(fly.maxSpeed, row.topSpeed);
            EXPECT_FLOAT_EQ(fly.currentSpeed, row.topSpeed);
            EXPECT_NEAR((before.y - after.y) * 60.0f, row.topSpeed, 2e-3f);
            EXPECT_NEAR(after.z - before.z, 0.15f, 1e-4f) << "it keeps running forward in the air";
            EXPECT_FALSE(run.player().isGrounded);
        }
    }
    EXPECT_EQ(run.state(), LevelState::LevelPlaying) << "nothing below: the fall goes on";
}

// One run serves three checks in order: the slots as the level starts, their places around the
// hand after steering, and the first pick-up. The later checks rely on the four starting balloons
// still being held.
TEST(ClusterScenario, SlotsHangAboveTheHandAndFillFromTheBottom) {
    ScenarioSession run("ScenarioFlatRun");
    ASSERT_TRUE(run.started());
    const auto& slots = run.cluster().getBalloonParents();
    ASSERT_EQ(slots.size(), 62u);
    EXPECT_EQ(ScenarioSession::logCount("Balloons total: 62"), 1);
    EXPECT_EQ(run.player().collectedBalloons, 4);
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i]->status, i < 4 ? BalloonParentStatus::Occupied : BalloonParentStatus::Empty) << i;

    // Run and steer half a unit to the right; the cluster goes along.
    run.play();
    ScenarioSession::fingerDown(ScenarioSession::px(50.0f));
    run.step();
    // The full screen width is worth 14 units, so 50 / 14 percent, about 3.57, moves the character
    // 0.5.
    ScenarioSession::fingerMove(ScenarioSession::px(50.0f + 50.0f / 14.0f));
    run.step(40);
    ASSERT_NEAR(run.position().x, 0.5f, 1e-4f);

    Engine::Node* hand =
        Skyling::PlayerNS::PlayerManagerScript::findDeepChild(run.character().node(), "hand.L");
    ASSERT_NE(hand, nullptr);
    // Read after the run and the steering, since the slots are expected to hang from where the
    // hand is now: 0.09 to its left and 3 above.
    const glm::vec3 anchor = hand->position() - glm::vec3(0.09f, 0.0f, 0.0f) + glm::vec3(0.0f, 3.0f, 0.0f);
    struct Expected {
        size_t slot;
        glm::vec3 offset;
    };
    // Samples from low, middle and high in the cluster. Sideways distances from the anchor's
    // vertical are 0.5 for slots 0 and 1, 0.42 for slot 12 and 0.6 for slot 57.
    const Expected expected[] = {{0, {0.5f, 0.0f, 0.0f}},
                                 {1, {0.0f, 0.0f, 0.5f}},
                                 {12, {0.4057f, 1.4f, -0.1087f}},
                                 {57, {0.5563f, 3.5f, 0.2248f}}};
    for (const Expected& e : expected) {
        const glm::vec3 offset = slots[e.slot]->node()->position() - anchor;
        EXPECT_NEAR(offset.x, e.offset.x, 1e-3f) << "slot " << e.slot;
        EXPECT_NEAR(offset.y, e.offset.y, 1e-3f) << "slot " << e.slot;
        EXPECT_NEAR(offset.z, e.offset.z, 1e-3f) << "slot " << e.slot;
    }
    // The starting balloons sit on slots 0-3 and do not sway.
    for (size_t i = 0; i < 4; ++i) {
        auto* balloon = slots[i]->balloonScript.get();
        ASSERT_NE(balloon, nullptr) << "slot " << i;
        EXPECT_LT(glm::length(balloon->node()->position() - slots[i]->node()->position()), 1e-4f)
            << "slot " << i;
        EXPECT_FALSE(balloon->oscilate);
    }

    // The first pick-up of the level flies into slot 4, the centre of the second layer.
    for (int frame = 0; frame < 120 && run.player().collectedBalloons < 5; ++frame) run.step();
    ASSERT_EQ(run.player().collectedBalloons, 5) << "at " << run.position().x << ", " << run.position().z;
    ASSERT_EQ(slots[4]->status, BalloonParentStatus::Occupied);
    auto* fifth = slots[4]->balloonScript.get();
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->status, BalloonStatus::Collected);
    EXPECT_TRUE(fifth->oscilate) << "a collected balloon sways";
    EXPECT_EQ(fifth->node()->parent(), slots[4]->node());
}
