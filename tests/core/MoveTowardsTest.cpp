#include "game/core/MoveTowards.h"

#include <gtest/gtest.h>

namespace {

TEST(MoveTowards, StepsAtMostTheDeltaAndLandsExactlyOnTheTarget) {
    struct Case {
        glm::vec3 from, to;
        float delta;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}},       // a full step
        {{0, 0, 0}, {0, 3, 4}, 5.0f, {0, 3, 4}},        // exactly one step away
        {{1, 1, 1}, {1.1f, 1, 1}, 3.0f, {1.1f, 1, 1}},  // closer than a step: no overshoot
        {{2, 2, 2}, {2, 2, 2}, 1.0f, {2, 2, 2}},        // already there
        {{0, 0, 0}, {0, 0, 10}, 0.0f, {0, 0, 0}},       // no step
        {{0, 0, 0}, {0, 0, 10}, -1.0f, {0, 0, -1}},     // a negative step backs away
    };
    for (const auto& c : cases) {
        const glm::vec3 r = moveTowards(c.from, c.to, c.delta);
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(r.z, c.expected.z, 1e-6f);
    }
    EXPECT_EQ(moveTowards({0, 0, 0}, {0, 3, 4}, 5.0f), glm::vec3(0, 3, 4))
        << "the target itself, bit for bit";
}

}  // namespace
