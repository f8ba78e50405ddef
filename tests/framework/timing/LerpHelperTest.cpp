/*
 * Feeds hand-picked time steps to the two frame-time helpers, so no real clock is involved.
 * LerpHelper turns elapsed time into an eased value, and WaitForTime turns it into a yes or no. A
 * start call sets the duration and drops earlier progress; each update adds its step and returns
 * the result, so the order of calls inside a test matters.
 */
#include "game/framework/timing/LerpHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/framework/timing/WaitForTime.h"

namespace {

using Curve = Engine::Easing::Curve;
using GameFramework::Timing::LerpHelper;
using GameFramework::Timing::WaitForTime;

TEST(LerpHelper, LinearCountsUpAndStaysAtTheEnd) {
    LerpHelper lerp;
    lerp.startLerp(100.0f, 200.0f, 2.0f, Curve::Linear);
    EXPECT_FALSE(lerp.doneLerp());
    EXPECT_FLOAT_EQ(lerp.updateLerp(0.5f), 125.0f);
    EXPECT_FLOAT_EQ(lerp.updateLerp(1.0f), 175.0f);
    EXPECT_FALSE(lerp.doneLerp());
    EXPECT_FLOAT_EQ(lerp.updateLerp(0.5f), 200.0f);
    EXPECT_TRUE(lerp.doneLerp());
    EXPECT_FLOAT_EQ(lerp.updateLerp(3.0f), 200.0f);
    EXPECT_TRUE(lerp.doneLerp());
}

// Progress is not clamped for this curve: after 5 s of a 2.5 s lerp it is 2, and 2 cubed gives the
// factor 8, so the value reaches 7.3 instead of holding at 1.0.
TEST(LerpHelper, EaseInCubicGoesPastTheEnd) {
    LerpHelper lerp;
    lerp.startLerp(0.1f, 1.0f, 2.5f, Curve::InCubic);
    EXPECT_FLOAT_EQ(lerp.updateLerp(1.25f), 0.1f + 0.9f * 0.125f);
    EXPECT_FLOAT_EQ(lerp.updateLerp(1.25f), 1.0f);
    EXPECT_FLOAT_EQ(lerp.updateLerp(2.5f), 0.1f + 0.9f * 8.0f);
}

TEST(LerpHelper, StartingAgainResetsTheProgress) {
    LerpHelper lerp;
    lerp.startLerp(0.0f, 1.0f, 1.0f, Curve::Linear);
    lerp.updateLerp(5.0f);
    ASSERT_TRUE(lerp.doneLerp());
    lerp.startLerp(0.0f, 10.0f, 1.0f, Curve::Linear);
    EXPECT_FALSE(lerp.doneLerp());
    EXPECT_FLOAT_EQ(lerp.updateLerp(0.1f), 1.0f);
}

// Elapsed time over duration would be 0/0 here, which is NaN in floating point. Both ends are 3,
// so the expected value doesn't depend on which finite progress is used.
TEST(LerpHelper, ZeroDurationEndsAtOnceWithAFiniteValue) {
    for (Curve curve : {Curve::Linear, Curve::InCubic}) {
        LerpHelper lerp;
        lerp.startLerp(3.0f, 3.0f, 0.0f, curve);
        const float value = lerp.updateLerp(0.0f);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_FLOAT_EQ(value, 3.0f);
        EXPECT_TRUE(lerp.doneLerp());
    }
}

TEST(WaitForTime, CountsDownAndStaysTrueUntilStartedAgain) {
    WaitForTime wait;
    wait.start(1.0f);
    EXPECT_FALSE(wait.update(0.6f));
    EXPECT_TRUE(wait.update(0.6f));
    EXPECT_TRUE(wait.update(0.0f));
    // The 0.2 s past the end is not carried into the next countdown.
    wait.start(1.0f);
    // With the 0.2 s carried over this would be 1.1 s and already true.
    EXPECT_FALSE(wait.update(0.9f));
    EXPECT_TRUE(wait.update(0.1f));
}

TEST(WaitForTime, ZeroSecondsIsDoneAtOnce) {
    WaitForTime wait;
    wait.start(0.0f);
    EXPECT_TRUE(wait.update(0.0f));
    EXPECT_TRUE(wait.update(0.016f));
}

}  // namespace
