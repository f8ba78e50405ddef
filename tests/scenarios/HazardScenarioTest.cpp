// Hazards against the character's cluster, through whole frames of the real
// game: a cube lane, fan rows and a spiked cylinder.

#include "scenarios/ScenarioSession.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonPlatformLineScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/CubeScript.h"
#include "game/hazards/CubesEnemyScript.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/FansEnemyScript.h"
#include "game/hazards/FansLineScript.h"

#include <cmath>
#include <set>
#include <vector>

using scenarios::ScenarioSession;
using Skyling::Model::LevelState;
using Skyling::PlayerBalloons::BalloonScript;
using Skyling::PlayerBalloons::BalloonStatus;

namespace {

constexpr double FRAME = 1.0 / 60.0;

std::vector<BalloonScript*> heldBalloons(ScenarioSession& run) {
    std::vector<BalloonScript*> held;
    for (auto* slot : run.cluster().getBalloonParents())
        if (auto* balloon = slot->balloonScript.get()) held.push_back(balloon);
    return held;
}

}  // namespace

// A lane of 3 cubes with 5 settled balloons: the top cube fires at once, the
// middle one 0.08 s later, the bottom one 0.16 s later; each vanishes 0.15 s
// after firing, and three different balloons pop.
TEST(CubeLaneScenario, ThreeCubesShootThreeBalloonsAndOpenTheLane) {
    ScenarioSession run("ScenarioCubeLane");
    ASSERT_TRUE(run.started());
    Engine::Scene& scene = run.scene();
    auto* wall = scene.findObjectOfType<CubesEnemyScript>();
    auto* button = scene.findObjectOfType<CubeButtonScript>();
    ASSERT_TRUE(wall && button && button->pushButtonAnimator);
    ASSERT_EQ(wall->line3Cubes.size(), 3u);
    std::vector<Engine::WeakRef<Engine::Node>> cubes;  // bottom up
    std::vector<Engine::Animator*> cubeAnimators;
    for (CubeScript* cube : wall->line3Cubes) {
        cubes.emplace_back(cube->node());
        cubeAnimators.push_back(cube->animator);
        ASSERT_NE(cube->animator, nullptr);
    }

    run.play();
    double pressedAt = -1;
    double shotAt[3] = {-1, -1, -1};
    double goneAt[3] = {-1, -1, -1};
    std::vector<double> arrowTimes;
    std::set<const void*> seenArrows;
    std::set<const BalloonScript*> targets;
    int settledAtPress = -1;
    std::vector<ArrowScript*> arrows;
    for (int frame = 0; frame < 300 && run.position().z < 40.0f; ++frame) {
        const int settledBefore = static_cast<int>(run.cluster().getTargetableBalloons().size());
        run.step();
        const double now = Engine::Time::time();
        if (pressedAt < 0 && button->pushButtonAnimator->triggerCount() > 0) {
            pressedAt = now;
            settledAtPress = settledBefore;
        }
        for (int i = 0; i < 3; ++i) {
            if (shotAt[i] < 0 && cubes[i] && cubeAnimators[i]->triggerCount() > 0) shotAt[i] = now;
            if (goneAt[i] < 0 && !cubes[i]) goneAt[i] = now;
        }
        arrows.clear();
        scene.findObjectsOfType(arrows);
        for (ArrowScript* arrow : arrows) {
            if (!seenArrows.insert(arrow).second) continue;
            arrowTimes.push_back(now);
            ASSERT_TRUE(arrow->targetBalloon) << "an arrow flies at a balloon";
            EXPECT_EQ(arrow->targetBalloon->status, BalloonStatus::Targeted);
            targets.insert(arrow->targetBalloon.get());
        }
    }
    ASSERT_GE(pressedAt, 0) << "the character never pressed the button";
    EXPECT_EQ(settledAtPress, 5) << "four starting balloons and the one picked up";

    ASSERT_EQ(arrowTimes.size(), 3u);
    const double delays[] = {0.0, 0.08, 0.16};
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(arrowTimes[j] - pressedAt, delays[j], FRAME) << "arrow " << j;
    // From the top: the cube at index 2 (highest) first.
    for (int j = 0; j < 3; ++j) {
        const int cube = 2 - j;
        EXPECT_DOUBLE_EQ(shotAt[cube], arrowTimes[j]) << "cube " << cube << " fires arrow " << j;
        EXPECT_NEAR(goneAt[cube] - shotAt[cube], 0.15, FRAME) << "cube " << cube;
    }
    EXPECT_EQ(targets.size(), 3u) << "three different balloons";

    run.step(60);  // arrows arrive, pops run their 0.7 s
    EXPECT_EQ(run.player().collectedBalloons, 2);
    EXPECT_EQ(heldBalloons(run).size(), 2u);
    arrows.clear();
    scene.findObjectsOfType(arrows);
    EXPECT_TRUE(arrows.empty()) << "every arrow has reached its balloon";
    EXPECT_EQ(run.state(), LevelState::LevelPlaying) << "the open lane lets the character through";
    EXPECT_GT(run.position().z, 31.0f);
}

// Row 0 is entered on its middle fan, then steered onto its next fan: still
// one balloon. Row 1 then takes a second one.
TEST(FanRowsScenario, ARowTouchedTwiceTakesOneBalloon) {
    ScenarioSession run("ScenarioFanRows");
    ASSERT_TRUE(run.started());
    Engine::Scene& scene = run.scene();
    auto* field = scene.findObjectOfType<FansEnemyScript>();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->node()->childCount(), 2u);
    Engine::Node* row0 = field->node()->child(0);
    Engine::Node* row1 = field->node()->child(1);
    auto* row0Script = row0->getComponent<FansLineScript>();
    ASSERT_NE(row0Script, nullptr);

    run.play();
    ScenarioSession::fingerDown(ScenarioSession::px(50.0f));
    while (run.player().collectedBalloons == 4 && run.position().z < 21.0f) run.step();
    ASSERT_EQ(run.player().collectedBalloons, 3) << "the first fan of row 0 takes a balloon";
    EXPECT_TRUE(row0Script->activated);
    EXPECT_EQ(run.position().x, 0.0f);
    const float enteredAt = run.position().z;
    EXPECT_LT(enteredAt, 19.8f);

    // One unit to the right in one frame: off the middle fan, onto the next one of the same row.
    ScenarioSession::fingerMove(ScenarioSession::px(50.0f + 100.0f / 14.0f));
    run.step();
    EXPECT_NEAR(run.position().x, 1.0f, 1e-4f);
    int framesOnSecondFan = 0;
    while (run.position().z < 20.25f) {  // row 1 (its fans from z 20.7) is out of reach until here
        run.step();
        const glm::vec3 p = run.position();
        // Capsule radius 0.3 against the fans' 1 x 1 boxes at x = 0 and 1.2, z = 20.
        if (p.z > 19.2f && p.z < 20.8f && std::abs(p.x - 1.2f) < 0.8f && std::abs(p.x) > 0.8f)
            ++framesOnSecondFan;
        ASSERT_EQ(run.player().collectedBalloons, 3) << "at z " << p.z;
    }
    EXPECT_GT(framesOnSecondFan, 2);

    while (run.position().z < 23.0f) run.step();
    EXPECT_EQ(run.player().collectedBalloons, 2) << "row 1 takes its own balloon";
    run.step(3);
    EXPECT_EQ(run.player().collectedBalloons, 2);
    ScenarioSession::fingerUp(ScenarioSession::px(50.0f + 100.0f / 14.0f));

    // The taken balloons left their slots for their rows and fly up.
    int underRow0 = 0, underRow1 = 0;
    std::vector<BalloonScript*> balloons;
    scene.findObjectsOfType(balloons);
    for (BalloonScript* b : balloons) {
        if (b->status != BalloonStatus::Removed) continue;
        EXPECT_TRUE(b->flyAwayFlag);
        EXPECT_EQ(b->parentScript, nullptr);
        if (b->node()->parent() == row0) ++underRow0;
        if (b->node()->parent() == row1) ++underRow1;
    }
    EXPECT_EQ(underRow0, 1);
    EXPECT_EQ(underRow1, 1);
    EXPECT_EQ(heldBalloons(run).size(), 2u);
}

// The cylinder sweeps through the cluster as the character runs under it, and
// over two pick-ups raised into its path beside the track.
TEST(SpikesScenario, PopHeldBalloonsButNotOnesWaitingOnTheirLine) {
    ScenarioSession run("ScenarioSpikes");
    ASSERT_TRUE(run.started());
    Engine::Scene& scene = run.scene();
    auto* cylinder = scene.findObjectOfType<CylinderSpikesScript>();
    auto* line = scene.find("RaisedPickups");
    ASSERT_TRUE(cylinder && cylinder->movingSpkies && line);
    ASSERT_EQ(line->childCount(), 2u);
    std::vector<Engine::WeakRef<BalloonScript>> waiting;
    for (size_t i = 0; i < line->childCount(); ++i)
        waiting.emplace_back(line->child(i)->getComponent<BalloonScript>());
    std::vector<Engine::WeakRef<BalloonScript>> starting;
    for (BalloonScript* b : heldBalloons(run)) starting.emplace_back(b);
    ASSERT_EQ(starting.size(), 4u);

    run.play();
    int framesOverWaiting = 0;
    int popped = 0;
    std::set<const void*> seenPopping;
    for (int frame = 0; frame < 180; ++frame) {
        run.step();
        // Cylinder radius 0.8 against balloon spheres of 0.35, the pick-ups at x -2.4.
        if (std::abs(cylinder->movingSpkies->position().x + 2.4f) < 1.15f) ++framesOverWaiting;
        for (auto& b : starting)
            if (b && b->status == BalloonStatus::Popping && seenPopping.insert(b.get()).second) ++popped;
        for (auto& w : waiting) {
            ASSERT_TRUE(w) << "a waiting pick-up was destroyed, frame " << frame;
            ASSERT_EQ(w->status, BalloonStatus::Initial) << "frame " << frame;
        }
    }
    EXPECT_GT(framesOverWaiting, 5) << "the cylinder did sweep over the raised pick-ups";
    EXPECT_GE(popped, 1) << "the cylinder met the cluster";
    EXPECT_GT(ScenarioSession::logCount("SPIKE"), popped) << "the raised pick-ups met the spikes too";
    EXPECT_EQ(run.player().collectedBalloons, 4 - popped);
    int destroyed = 0;
    for (auto& b : starting) destroyed += b ? 0 : 1;
    EXPECT_EQ(destroyed, popped) << "popped balloons are gone 0.7 s later";
    for (auto& w : waiting) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->node()->parent(), line) << "still on its line";
        EXPECT_EQ(w->parentScript, nullptr);
    }
}
