/*
 * Pins easing values at chosen progress, for rising and falling ranges. Linear stops at the ends
 * of the range when progress leaves 0..1, while InCubic runs on past the end.
 */
#include "engine/core/Easing.h"

#include <gtest/gtest.h>

namespace {

using Curve = Engine::Easing::Curve;

TEST(Easing, CurvesAtChosenProgress) {
    struct Case {
        Curve curve;
        float t;
        float expected;  // from 10 to 20
    };
    // InCubic adds the range times t cubed: at 0.5 that is 10 + 10 * 0.125 = 11.25, and at 2 it is
    // 10 + 10 * 8 = 90.
    const Case cases[] = {
        {Curve::Linear, 0.0f, 10.0f},   {Curve::Linear, 0.25f, 12.5f}, {Curve::Linear, 1.0f, 20.0f},
        {Curve::Linear, 1.5f, 20.0f},   {Curve::Linear, -0.5f, 10.0f}, {Curve::InCubic, 0.0f, 10.0f},
        {Curve::InCubic, 0.5f, 11.25f}, {Curve::InCubic, 1.0f, 20.0f}, {Curve::InCubic, 2.0f, 90.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Engine::Easing::evaluate(c.curve, 10.0f, 20.0f, c.t), c.expected)
            << "curve " << static_cast<int>(c.curve) << " at t=" << c.t;
    }
}

TEST(Easing, DescendingRangeAndUnknownCurve) {
    EXPECT_FLOAT_EQ(Engine::Easing::evaluate(Curve::Linear, 1.0f, 0.1f, 0.5f), 0.55f);
    // Falling range: 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(Engine::Easing::evaluate(Curve::InCubic, 1.0f, 0.0f, 0.5f), 0.875f);
    // A curve value from bad data eases linearly instead of returning garbage.
    EXPECT_FLOAT_EQ(Engine::Easing::evaluate(static_cast<Curve>(200), 0.0f, 4.0f, 0.5f), 2.0f);
}

}  // namespace
