/*
 * Feeds finger events into the static input state and checks what two readers make of them frame
 * by frame. The left/right reader turns the first finger into a phase and a horizontal position in
 * percent of the screen width; the hold reader gives only a held or not held answer. Events are
 * queued first, beginFrame then makes them current, and the reader is asked afterwards, so one
 * step of a table stands for one frame.
 */
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/framework/input/LeftRightTouchInputManager.h"
#include "game/framework/input/TouchInputManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouch;
using GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouchInputManager;
using GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouchPhase;
using Phase = LeftRightTouchPhase;

class TouchInput : public ::testing::Test {
protected:
    TouchInput() {
        // Input and screen size are static and outlive a test, so they are set here and reset in
        // the destructor. With a width of 800, one percent is 8 pixels.
        Engine::Input::reset();
        Engine::Screen::setSize(800, 1600);
    }
    ~TouchInput() override {
        Engine::Input::reset();
        Engine::Screen::reset();
    }

    // One frame: the events to feed, or null for a frame without new ones, and the touch expected
    // after it.
    struct Step {
        const char* what;
        std::function<void()> feed;
        bool inputTouch;
        Phase phase;
        float percent;
    };
    // The reader is asked exactly once per frame. It remembers the finger between calls, so the
    // steps of a table depend on those before them and cannot be reordered.
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.feed) s.feed();
            Engine::Input::beginFrame();
            const LeftRightTouch t = manager.getTouchInput();
            EXPECT_EQ(t.inputTouch, s.inputTouch) << s.what;
            EXPECT_EQ(t.leftRightTouchPhase, s.phase) << s.what;
            EXPECT_FLOAT_EQ(t.widthPercentage, s.percent) << s.what;
        }
    }

    LeftRightTouchInputManager manager;
};

using Engine::Input;

}  // namespace

TEST_F(TouchInput, OneFingerFromDownToLift) {
    run({
        {"no finger", nullptr, false, Phase::NoTouch, 0},
        {"down at the left edge", [] { Input::fingerDown(1, 0, 700); }, true, Phase::Begin, 0},
        {"held still reads as a move", nullptr, true, Phase::Move, 0},
        {"still held", nullptr, true, Phase::Move, 0},
        {"moved to a quarter", [] { Input::fingerMove(1, 200, 650); }, true, Phase::Move, 25},
        {"at x equal to the screen width", [] { Input::fingerMove(1, 800, 650); }, true, Phase::Move, 100},
        {"past the right edge: not clamped", [] { Input::fingerMove(1, 880, 650); }, true, Phase::Move, 110},
        {"lifted: the lift position, once", [] { Input::fingerUp(1, 400, 650); }, true, Phase::End, 50},
        {"then no touch", nullptr, false, Phase::NoTouch, 0},
        {"a cancelled finger ends as well", [] { Input::fingerDown(2, 600, 10); }, true, Phase::Begin, 75},
        {"", [] { Input::fingerCancel(2); }, true, Phase::End, 75},
        {"", nullptr, false, Phase::NoTouch, 0},
    });
}

TEST_F(TouchInput, OnlyTheFirstFingerCounts) {
    run({
        {"first finger", [] { Input::fingerDown(1, 80, 100); }, true, Phase::Begin, 10},
        {"a second finger goes down", [] { Input::fingerDown(2, 720, 100); }, true, Phase::Move, 10},
        {"the second finger moves", [] { Input::fingerMove(2, 40, 100); }, true, Phase::Move, 10},
        {"the second finger is lifted", [] { Input::fingerUp(2, 40, 100); }, true, Phase::Move, 10},
        {"the second finger is gone", nullptr, true, Phase::Move, 10},
    });
    // The count covers every finger, unlike the touch itself: finger 1 alone gives 1, and finger 3
    // going down makes it 2.
    EXPECT_EQ(manager.getTouchCount(), 1);
    Input::fingerDown(3, 0, 0);
    Input::beginFrame();
    EXPECT_EQ(manager.getTouchCount(), 2);
}

// The second finger's position never matters: when the first lifts, the one
// left becomes a new press where it is, not a drag from the lifted finger.
TEST_F(TouchInput, AFingerLeftDownWhenTheFirstLiftsIsANewPress) {
    // The end of the first finger takes a frame of its own at 80 / 800 = 10 %. Only the next frame
    // begins the second finger, at 720 / 800 = 90 %, and the drag to 640 then gives 80 %.
    run({
        {"first finger", [] { Input::fingerDown(1, 80, 100); }, true, Phase::Begin, 10},
        {"a second finger goes down", [] { Input::fingerDown(2, 720, 100); }, true, Phase::Move, 10},
        {"the first is lifted", [] { Input::fingerUp(1, 80, 100); }, true, Phase::End, 10},
        {"the second, now first, presses anew", nullptr, true, Phase::Begin, 90},
        {"and then drags", [] { Input::fingerMove(2, 640, 100); }, true, Phase::Move, 80},
    });
}

// The result is x / width * 100 with no clamping: 540 of 1080 gives 50, and -108 gives -10.
TEST_F(TouchInput, WidthPercentageOfAPixelPosition) {
    Engine::Screen::setSize(1080, 1920);
    EXPECT_FLOAT_EQ(manager.getPositionWidthPercentage(0), 0.0f);
    EXPECT_FLOAT_EQ(manager.getPositionWidthPercentage(540), 50.0f);
    EXPECT_FLOAT_EQ(manager.getPositionWidthPercentage(1080), 100.0f);
    EXPECT_FLOAT_EQ(manager.getPositionWidthPercentage(-108), -10.0f);
}

TEST_F(TouchInput, HoldReaderLatchesFromDownToLift) {
    // This reader keeps its last answer as state. A finger going down sets it, a lift or a cancel
    // clears it, and a frame without a finger leaves it alone.
    GameFramework::TouchInput::HoldTouchInput::TouchInputManager hold;
    struct Step {
        std::function<void()> feed;
        bool expected;
    };
    const std::vector<Step> steps = {
        {nullptr, false},
        {[] { Input::fingerDown(1, 10, 10); }, true},
        {nullptr, true},
        {[] { Input::fingerMove(1, 300, 10); }, true},
        {[] { Input::fingerUp(1, 300, 10); }, false},
        {nullptr, false},  // no finger: the last value
        {[] { Input::fingerDown(2, 10, 10); }, true},
        {[] { Input::fingerCancel(2); }, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].feed) steps[i].feed();
        Input::beginFrame();
        EXPECT_EQ(hold.getTouchInput(), steps[i].expected) << "step " << i;
    }

    // A lift the reader never saw: with no finger it keeps saying true.
    Input::fingerDown(3, 10, 10);
    Input::beginFrame();
    ASSERT_TRUE(hold.getTouchInput());
    Input::fingerUp(3, 10, 10);
    Input::beginFrame();
    // The first beginFrame carries the lift and the second has no finger at all. The reader is
    // asked only after the second, so the frame that would have cleared its answer has already
    // gone by.
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(hold.getTouchInput());
}
