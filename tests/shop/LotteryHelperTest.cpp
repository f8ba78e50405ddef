/*
 * Runs the shop lottery at a fixed time step and checks when it draws and what. The helper reports
 * through a callback, here a recorder that stamps draws and finishes with the current frame, so
 * times are compared as frame counts. Tests start the lottery and then step it frame by frame;
 * nothing here depends on the real clock.
 */
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/GameConstants.h"
#include "game/views/shop/LotteryCallback.h"
#include "game/views/shop/LotteryHelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Skyling::Views::ShopView::LotteryCallback;
using Skyling::Views::ShopView::LotteryHelper;

// Records steps and finishes with the frame they came in.
struct RecordingLottery : LotteryCallback {
    struct Call {
        int frame;
        int item;
    };
    int frame = 0;
    std::vector<Call> steps;
    std::vector<Call> finishes;
    void handleLotteryStep(int item) override { steps.push_back({frame, item}); }
    void handleLotteryFinished(int item) override { finishes.push_back({frame, item}); }
};

constexpr float DT = Engine::Time::FIXED_DELTA;

class Lottery : public ::testing::Test {
protected:
    void start(const std::vector<int>& items) {
        helper.startLottery(GameConstants::SHOP_LOTTERY_WAIT_START_TIME,
                            GameConstants::SHOP_LOTTERY_WAIT_END_TIME, GameConstants::SHOP_LOTTERY_DURATION,
                            &calls, items);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Raised before the update, so a draw in the very first update is stamped 1, not 0.
            ++calls.frame;
            helper.update(DT);
        }
    }

    LotteryHelper helper;
    RecordingLottery calls;
};

TEST_F(Lottery, SlowsDownAndStopsOnTheLastStepAfterTwoAndAHalfSeconds) {
    Engine::Random::seed(11);
    start({1, 3, 4, 6, 8});
    frames(400);
    ASSERT_EQ(calls.finishes.size(), 1u);
    ASSERT_GE(calls.steps.size(), 5u);
    // The first step about 0.1 s after the tap; the end in the first frame at 2.5 s.
    EXPECT_NEAR(calls.steps.front().frame, 6, 1);
    // At 60 steps a second 2.5 s is 150 frames; the margin of one allows for rounding in the
    // summed steps.
    EXPECT_NEAR(calls.finishes.front().frame, 150, 1);
    EXPECT_EQ(calls.finishes.front().item, calls.steps.back().item);
    EXPECT_FALSE(helper.running());

    // The pauses grow from about 0.1 s towards 1 s (0.1 + 0.9 p^3).
    int lastGap = 0;
    for (size_t i = 1; i < calls.steps.size(); ++i) {
        const int gap = calls.steps[i].frame - calls.steps[i - 1].frame;
        EXPECT_GE(gap, lastGap) << "step " << i;
        lastGap = gap;
    }
    EXPECT_LE(calls.steps[1].frame - calls.steps[0].frame, 7);
    // By the formula a pause of 24 frames, 0.4 s, needs p^3 = 1/3, so p is about 0.69: the last
    // pause must come late in the run.
    EXPECT_GE(lastGap, 24) << "the last pauses are several times the first";
    for (size_t i = 1; i < calls.steps.size(); ++i)
        EXPECT_NE(calls.steps[i].item, calls.steps[i - 1].item) << "no character twice in a row";
}

TEST_F(Lottery, WithTwoCharactersLeftItAlternatesAndNeverStartsOnTheFirst) {
    // With two entries the draw after one can only be the other, so each seed must give the same
    // 7, 2, 7, 2.
    for (uint64_t seed : {1u, 2u, 3u, 42u, 1000u}) {
        SCOPED_TRACE(seed);
        Engine::Random::seed(seed);
        LotteryHelper fresh;
        RecordingLottery recorded;
        fresh.startLottery(0.1f, 1.0f, 2.5f, &recorded, {2, 7});
        for (int i = 0; i < 200; ++i) fresh.update(DT);
        ASSERT_FALSE(recorded.steps.empty());
        EXPECT_EQ(recorded.steps.front().item, 7) << "lastRandom starts at 0: never the first available";
        for (size_t i = 0; i < recorded.steps.size(); ++i)
            EXPECT_EQ(recorded.steps[i].item, i % 2 == 0 ? 7 : 2) << "step " << i;
        ASSERT_EQ(recorded.finishes.size(), 1u);
        EXPECT_EQ(recorded.finishes.front().item, recorded.steps.back().item);
    }
}

TEST_F(Lottery, StartingAgainRestartsTheTimingAndKeepsTheLastDraw) {
    Engine::Random::seed(5);
    start({0, 5});
    // 100 frames are about 1.7 s, so the first run is cut off before its end.
    frames(100);
    ASSERT_TRUE(calls.finishes.empty());
    const int lastItem = calls.steps.back().item;
    const size_t stepsBefore = calls.steps.size();
    start({0, 5});
    const int restartFrame = calls.frame;
    // Had the first run gone on, it would have finished about 50 frames after the restart; the
    // single finish must belong to the second.
    frames(300);
    ASSERT_EQ(calls.finishes.size(), 1u);
    EXPECT_NEAR(calls.finishes.front().frame - restartFrame, 150, 1) << "2.5 s from the second tap";
    ASSERT_GT(calls.steps.size(), stepsBefore);
    EXPECT_NEAR(calls.steps[stepsBefore].frame - restartFrame, 6, 1) << "fast again after the restart";
    EXPECT_NE(calls.steps[stepsBefore].item, lastItem) << "the draw before the restart still counts";
}

TEST_F(Lottery, ASingleCharacterIsDrawnWithoutHangingAndAnEmptyListStartsNothing) {
    start({});
    frames(200);
    EXPECT_TRUE(calls.steps.empty());
    EXPECT_TRUE(calls.finishes.empty());
    EXPECT_FALSE(helper.running());

    // The same helper must still start after the empty list. With one entry the rule against
    // repeats can't hold, and a draw that insisted on it would never return.
    start({4});
    frames(200);
    ASSERT_FALSE(calls.steps.empty());
    for (const auto& step : calls.steps) EXPECT_EQ(step.item, 4);
    ASSERT_EQ(calls.finishes.size(), 1u);
    EXPECT_EQ(calls.finishes.front().item, 4);
}

}  // namespace
