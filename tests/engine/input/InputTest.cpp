#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// "id:Phase@x,y" for every touch of this step, in order.
std::string step() {
    Input::beginFrame();
    std::string out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::getTouch(i);
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y));
    }
    return out;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clearForTests();
        Input::reset();
    }
    void TearDown() override { Input::reset(); }
};

}  // namespace

TEST_F(InputTest, OneFingerThroughItsPhases) {
    EXPECT_EQ(step(), "");
    Input::fingerDown(3, 100, 200);
    EXPECT_EQ(step(), "3:Began@100,200");
    EXPECT_EQ(step(), "3:Stationary@100,200");
    Input::fingerMove(3, 150, 200);
    Input::fingerMove(3, 170, 210);  // only the latest position counts
    EXPECT_EQ(step(), "3:Moved@170,210");
    Input::fingerMove(3, 170, 210);  // reported again without a change
    EXPECT_EQ(step(), "3:Stationary@170,210");
    Input::fingerMove(3, 300, 300);
    Input::fingerMove(3, 170, 210);  // and back before the step
    EXPECT_EQ(step(), "3:Stationary@170,210");
    Input::fingerUp(3, 180, 220);
    EXPECT_EQ(step(), "3:Ended@180,220");
    EXPECT_EQ(step(), "");
}

TEST_F(InputTest, EventsBetweenTwoStepsStillShowEveryPhase) {
    // Down, move and up before one step: Began where the finger went down (so
    // a drag keeps its first stretch), then the lift with the last position.
    Input::fingerDown(1, 10, 20);
    Input::fingerMove(1, 15, 20);
    Input::fingerUp(1, 18, 20);
    EXPECT_EQ(step(), "1:Began@10,20");
    EXPECT_EQ(step(), "1:Ended@18,20");
    EXPECT_EQ(step(), "");

    // Two taps of the same finger id (a mouse) before one step.
    Input::fingerDown(-1, 1, 1);
    Input::fingerUp(-1, 1, 1);
    Input::fingerDown(-1, 5, 5);
    Input::fingerUp(-1, 6, 6);
    EXPECT_EQ(step(), "-1:Began@1,1");
    EXPECT_EQ(step(), "-1:Ended@1,1");
    EXPECT_EQ(step(), "-1:Began@5,5");
    EXPECT_EQ(step(), "-1:Ended@6,6");
    EXPECT_EQ(step(), "");

    // A held finger lifted and put down again before one step.
    Input::fingerDown(2, 0, 0);
    step();
    Input::fingerUp(2, 4, 0);
    Input::fingerDown(2, 9, 9);
    EXPECT_EQ(step(), "2:Ended@4,0");
    EXPECT_EQ(step(), "2:Began@9,9");
    EXPECT_EQ(step(), "2:Stationary@9,9");
}

TEST_F(InputTest, TwoFingersKeepTheOrderTheyWentDownIn) {
    Input::fingerDown(7, 100, 100);
    step();
    Input::fingerDown(4, 500, 500);
    EXPECT_EQ(step(), "7:Stationary@100,100 4:Began@500,500");
    Input::fingerMove(4, 520, 500);
    Input::fingerUp(7, 110, 100);
    EXPECT_EQ(step(), "7:Ended@110,100 4:Moved@520,500");
    EXPECT_EQ(step(), "4:Stationary@520,500");
    Input::fingerCancel(4);
    EXPECT_EQ(step(), "4:Canceled@520,500");
    EXPECT_EQ(step(), "");

    // Events for a finger that is not down are ignored.
    Input::fingerMove(9, 1, 1);
    Input::fingerUp(9, 1, 1);
    EXPECT_EQ(step(), "");
}

TEST_F(InputTest, FixedCapacityDropsWhatDoesNotFit) {
    for (int id = 0; id < Input::MAX_TOUCHES + 1; ++id) Input::fingerDown(id, 1, 1);
    step();
    EXPECT_EQ(Input::touchCount(), Input::MAX_TOUCHES);
    EXPECT_EQ(Input::getTouch(Input::MAX_TOUCHES - 1).fingerId, Input::MAX_TOUCHES - 1);
    Input::fingerUp(Input::MAX_TOUCHES, 1, 1);  // the finger that found no room
    step();
    EXPECT_EQ(Input::touchCount(), Input::MAX_TOUCHES);

    // A long drag between two steps is merged, not dropped.
    for (int i = 0; i < 10 * Input::MAX_PENDING_EVENTS; ++i) Input::fingerMove(0, static_cast<float>(i), 2);
    Input::fingerUp(0, 3, 3);
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(3, 3));
    EXPECT_EQ(Log::lines().size(), 0u) << "nothing was dropped";

    Input::reset();
    EXPECT_EQ(step(), "");
}
