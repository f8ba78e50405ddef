/*
 * Pins the balloon layout as slot numbers mapped to positions, so a changed ring radius, height,
 * start angle or filling order shows up here. Hand-picked slots are compared as full coordinates,
 * then the whole layout is checked ring by ring for radius and height alone, which leaves the
 * angles open. The last test calls the ring builder directly with a vector that already holds an
 * entry.
 */
#include "game/balloons/PlayerBalloonsPositionsGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Skyling::PlayerBalloons::PlayerBalloonsPositionsGenerator;

namespace {

TEST(PlayerBalloonsLayout, SixtyTwoSlotsAtTheirRingPositions) {
    const std::vector<glm::vec3> p = PlayerBalloonsPositionsGenerator::generateBalloonPositions();
    ASSERT_EQ(p.size(), 62u);

    struct Case {
        int slot;
        glm::vec3 expected;
    };
    // Slots off the axes reveal a ring's start angle: slot 12 is radius 0.42 at -15 degrees, since
    // 0.42 * cos 15 = 0.4057 and 0.42 * sin 15 = 0.1087.
    const Case cases[] = {
        {0, {0.5f, 0.0f, 0.0f}},  {1, {0.0f, 0.0f, 0.5f}},        {3, {0.0f, 0.0f, -0.5f}},
        {4, {0.0f, 0.7f, 0.0f}},  {5, {0.8f, 0.7f, 0.0f}},        {12, {0.4057f, 1.4f, -0.1087f}},
        {25, {0.0f, 2.1f, 0.0f}}, {32, {1.3947f, 2.1f, 0.1220f}}, {57, {0.5563f, 3.5f, 0.2248f}},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(p[c.slot].x, c.expected.x, 1e-4f) << "slot " << c.slot;
        EXPECT_FLOAT_EQ(p[c.slot].y, c.expected.y) << "slot " << c.slot;
        EXPECT_NEAR(p[c.slot].z, c.expected.z, 1e-4f) << "slot " << c.slot;
    }
}

TEST(PlayerBalloonsLayout, FillsFromTheBottomLayerUpAndInnerRingsFirst) {
    const std::vector<glm::vec3> p = PlayerBalloonsPositionsGenerator::generateBalloonPositions();
    ASSERT_EQ(p.size(), 62u);
    struct Ring {
        int first, last;
        float radius, y;
    };
    // Both ends are inclusive and the ranges join without gaps: 4+1+7+3+10+1+6+12+3+10+5 = 62. A
    // ring of one slot with radius 0 is the centre of its layer.
    const Ring rings[] = {
        {0, 3, 0.5f, 0.0f},    {4, 4, 0.0f, 0.7f},   {5, 11, 0.8f, 0.7f},   {12, 14, 0.42f, 1.4f},
        {15, 24, 1.1f, 1.4f},  {25, 25, 0.0f, 2.1f}, {26, 31, 0.71f, 2.1f}, {32, 43, 1.4f, 2.1f},
        {44, 46, 0.42f, 2.8f}, {47, 56, 1.1f, 2.8f}, {57, 61, 0.6f, 3.5f},
    };
    for (const auto& r : rings)
        for (int i = r.first; i <= r.last; ++i) {
            EXPECT_NEAR(std::hypot(p[i].x, p[i].z), r.radius, 1e-5f) << "slot " << i;
            EXPECT_FLOAT_EQ(p[i].y, r.y) << "slot " << i;
        }
    for (size_t i = 1; i < p.size(); ++i)
        EXPECT_LE(p[i - 1].y, p[i].y) << "slot " << i << " is below an earlier slot";
}

TEST(PlayerBalloonsLayout, FillCircleAppendsAndIgnoresEmptyRings) {
    std::vector<glm::vec3> p{{9.0f, 9.0f, 9.0f}};
    PlayerBalloonsPositionsGenerator::fillCircle(1.0f, 0, 0.0f, 0.0f, p);
    PlayerBalloonsPositionsGenerator::fillCircle(1.0f, -3, 0.0f, 0.0f, p);
    EXPECT_EQ(p.size(), 1u);

    // The first balloon sits at the offset angle, the rest turn toward +z.
    PlayerBalloonsPositionsGenerator::fillCircle(2.0f, 4, 5.0f, 90.0f, p);
    // The entry already there plus four balloons at 90, 180, 270 and 360 degrees; 90 gives (0, 5,
    // 2) and 180 gives (-2, 5, 0).
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0], glm::vec3(9.0f));
    EXPECT_NEAR(p[1].x, 0.0f, 1e-5f);
    EXPECT_NEAR(p[1].z, 2.0f, 1e-5f);
    EXPECT_NEAR(p[2].x, -2.0f, 1e-5f);
    EXPECT_NEAR(p[2].z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p[4].y, 5.0f);
}

}  // namespace
