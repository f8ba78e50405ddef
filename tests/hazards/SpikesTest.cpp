/*
 * Runs the three spike obstacles step by step and compares their motion with values worked out
 * from speed and time, then lets them meet real balloons. The motion tests build a bare obstacle
 * in code, deliberately off-centre and turned, so that mixing up local and world space shows. They
 * hand the moving part to the script before the first frame. The last test uses the stored
 * templates instead, because it needs their colliders.
 */
#include "HazardsSceneFixture.h"

#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/RotatingPalleteSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace HazardsTesting;

namespace {

// Supplies the turned obstacle and an orientation comparison to the motion tests.
class Spikes : public HazardsScene {
protected:
    // An obstacle placed off-centre and turned, with its moving part below it.
    template <class T>
    T* obstacle(Engine::Node*& moving) {
        // Parent and child are both turned, so no local axis lines up with a world axis. The
        // moving part goes back through the reference, and the caller must still assign it to the
        // script's field.
        Engine::Node* root = scene->createNode("Obstacle");
        root->setPosition({1.5f, 0.0f, 20.0f});
        root->setEulerAngles({0.0f, 30.0f, 0.0f});
        moving = scene->createNode("Moving", root);
        moving->setLocalPosition({0.4f, 5.0f, 0.3f});
        moving->setLocalEulerAngles({10.0f, 25.0f, -5.0f});
        return root->addComponent<T>();
    }

    // How far apart two orientations put the unit axes.
    static float axesApart(const glm::quat& a, const glm::quat& b) {
        // Works on turned axes and not on quaternion components, so a quaternion and its negative
        // count as equal. For small angles the result is close to the angle in radians.
        float worst = 0.0f;
        for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
            worst = std::max(worst, glm::distance(a * axis, b * axis));
        return worst;
    }
};

}  // namespace

TEST_F(Spikes, CylinderSweepsWorldXAndReversesOnTheFramePastTheBound) {
    Engine::Node* moving = nullptr;
    auto* cylinder = obstacle<CylinderSpikesScript>(moving);
    cylinder->movingSpkies = moving;
    const glm::vec3 start = moving->position();

    int firstReverse = -1;
    float lowest = 0.0f, highest = 0.0f;
    // 5 units a second is 0.0833 a step: 33 steps reach 2.75 and 34 reach 2.833, the first value
    // past 2.8. 300 steps are 5 s, enough to pass the lower bound as well.
    for (int step = 1; step <= 300; ++step) {
        frames(1);
        // The placed x is dropped on the first step, while y and z keep their placed values.
        EXPECT_NEAR(moving->position().x, cylinder->distance, 1e-5f) << "world x is the distance itself";
        EXPECT_NEAR(moving->position().y, start.y, 1e-4f);
        EXPECT_NEAR(moving->position().z, start.z, 1e-4f);
        if (firstReverse < 0 && cylinder->switchFlag) firstReverse = step;
        lowest = std::min(lowest, cylinder->distance);
        highest = std::max(highest, cylinder->distance);
    }
    EXPECT_EQ(firstReverse, 34) << "about 0.57 s: the first step past 2.8";
    EXPECT_GT(highest, 2.8f);
    // The flag turns after the move, so the overshoot is at most one step.
    EXPECT_LT(highest, 2.8f + 5.0f / 60.0f + 1e-4f);
    EXPECT_LT(lowest, -2.8f);
    EXPECT_GT(lowest, -2.8f - 5.0f / 60.0f - 1e-4f);

    // A long frame moves it the whole 5 units, past the bound, and turns it back then.
    CylinderSpikesScript fresh;
    Engine::Node* other = scene->createNode("Other");
    fresh.movingSpkies = other;
    Engine::Time::setDeltaTimeForTests(1.0f);
    fresh.update();
    EXPECT_FLOAT_EQ(fresh.distance, 5.0f);
    EXPECT_FLOAT_EQ(other->position().x, 5.0f) << "never clamped";
    EXPECT_TRUE(fresh.switchFlag);
    // Going back from 5 lands on 0, which is inside the bounds, so the flag keeps its value until
    // -5 is past the other one.
    fresh.update();
    EXPECT_FLOAT_EQ(fresh.distance, 0.0f);
    EXPECT_TRUE(fresh.switchFlag);
    fresh.update();
    EXPECT_FLOAT_EQ(fresh.distance, -5.0f);
    EXPECT_FALSE(fresh.switchFlag);
    // The frame time is shared by the whole process. The checks above carry on after a failure, so
    // this line is still reached.
    Engine::Time::setDeltaTimeForTests(Engine::Time::FIXED_DELTA);
}

TEST_F(Spikes, SpinningPartsTurnAboutTheirOwnUpAxis) {
    struct Case {
        const char* name;
        float degreesPerSecond;
    };
    for (const Case c : {Case{"cylinder", 300.0f}, Case{"pallet", -250.0f}}) {
        SCOPED_TRACE(c.name);
        Engine::Node* moving = nullptr;
        if (c.degreesPerSecond > 0) {
            auto* cylinder = obstacle<CylinderSpikesScript>(moving);
            cylinder->movingSpkies = moving;
        } else {
            auto* pallet = obstacle<RotatingPalleteSpikesScript>(moving);
            pallet->movingSpkies = moving;
        }
        const glm::quat placed = moving->localRotation();
        frames(6);
        // 6 steps are 0.1 s, so 30 degrees for the cylinder and -25 for the pallet. Multiplying on
        // the right turns about the part's own axis and not the parent's.
        const glm::quat expected =
            placed * glm::angleAxis(glm::radians(c.degreesPerSecond * 0.1f), glm::vec3(0, 1, 0));
        EXPECT_LT(axesApart(moving->localRotation(), expected), 1e-4f);
        scene->destroy(moving->parent());
        frames(1);
    }
}

TEST_F(Spikes, BarSwingsAboutWorldZWhateverItWasPlacedWith) {
    Engine::Node* bar = nullptr;
    auto* swing = obstacle<VerticalBarSpikesScript>(bar);
    swing->verticalBarSpkies = bar;

    int firstReverse = -1;
    float lowest = 0.0f, highest = 0.0f, previous = 0.0f;
    // 240 steps are 4 s, or 160 degrees of travel: 20 up, then full swings of 40, so both ends are
    // reached.
    for (int step = 1; step <= 240; ++step) {
        frames(1);
        // The world rotation is the swing angle alone, which means that the turns of the obstacle
        // and the bar are overwritten.
        const glm::quat expected = glm::angleAxis(glm::radians(swing->angle), glm::vec3(0, 0, 1));
        ASSERT_LT(axesApart(bar->rotation(), expected), 1e-4f) << "step " << step;
        EXPECT_NEAR(std::fabs(swing->angle - previous), 40.0f / 60.0f, 1e-3f)
            << "a constant 40 degrees a second";
        previous = swing->angle;
        if (firstReverse < 0 && swing->switchFlag) firstReverse = step;
        lowest = std::min(lowest, swing->angle);
        highest = std::max(highest, swing->angle);
    }
    // Each step adds 0.667 degrees: 30 steps come to 20, which is not yet past the bound, and 31
    // give 20.67. The 0.7 tolerance below covers that one step.
    EXPECT_EQ(firstReverse, 31) << "toward +20 first, reversing on the first step past it";
    EXPECT_NEAR(highest, 20.0f, 0.7f);
    EXPECT_NEAR(lowest, -20.0f, 0.7f);
    // Turning about world z leaves the bar's forward along the path.
    EXPECT_NEAR(glm::distance(bar->forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST_F(Spikes, BalloonsOnTheCharacterPopOnEveryMovingPartButPickUpsDoNot) {
    for (const char* name : {"CylinderSpikes", "VerticalBarSpikes", "RotatingPalleteSpikes"}) {
        SCOPED_TRACE(name);
        // The recorder lives as long as the test, so hits from the previous obstacle would
        // otherwise count for this one.
        spikeRecorder.spikes.clear();
        Engine::Node* obstacleNode =
            place(std::string(R"({"template": ")") + name + "\"}", {0.0f, 0.0f, 50.0f});
        // Balloon height, where the sweep passes within the first second.
        const glm::vec3 at{1.5f, 5.25f, 50.0f};
        Engine::Node* heldLine = scene->createNode("Held");
        heldLine->setPosition(at);
        BalloonScript* held = factory->createRandomBalloon(heldLine, glm::vec3(0.0f));
        held->setPlayerCollisionCallback(&spikeRecorder);
        Engine::Node* waitingLine = scene->createNode("Waiting");
        waitingLine->setPosition(at + glm::vec3(-3.0f, 0.0f, 0.0f));
        // No callback is set on this one, which is what sets it apart from the held balloon. Both
        // hang within the sweep, at x 1.5 and -1.5.
        BalloonScript* waiting = factory->createRandomBalloon(waitingLine, glm::vec3(0.0f));

        // 1.5 s is long enough for both sides: at the cylinder's speed, 34 steps out and 56 back
        // end near x -1.83, past the waiting balloon.
        frames(90);
        EXPECT_FALSE(spikeRecorder.spikes.empty());
        // A popped balloon is compared by address and not read.
        for (BalloonScript* b : spikeRecorder.spikes) EXPECT_EQ(b, held);
        EXPECT_EQ(waiting->status, BalloonStatus::Initial);
        scene->destroy(obstacleNode->parent());
        scene->destroy(heldLine);
        scene->destroy(waitingLine);
        frames(1);
    }
}
