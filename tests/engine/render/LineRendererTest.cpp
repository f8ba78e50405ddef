/*
 * Checks that a line's points live in room reserved up front, so that changing their number up to
 * the capacity keeps the same buffer, and that going beyond it grows the room.
 */
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(LineRendererTest, PointsUpToTheCapacityReuseTheReservedRoom) {
    Scene scene("t");
    auto* line = scene.createNode("string")->addComponent<LineRenderer>();
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(line->capacity(), LineRenderer::DEFAULT_CAPACITY);
    // Kept to compare later: the same address means the buffer was not replaced.
    const glm::vec3* room = line->positions().data();

    line->setWidth(0.02f, 0.02f);
    line->setPositionCount(2);
    line->setPosition(0, {1, 2, 3});
    line->setPosition(1, {4, 5, 6});
    EXPECT_EQ(line->getPosition(1), glm::vec3(4, 5, 6));
    EXPECT_EQ(line->positions().size(), 2u);

    line->setPositionCount(0);  // the string is deleted
    EXPECT_TRUE(line->positions().empty());
    // Point 1 held {4, 5, 6} before the count dropped to 0; that old value must not come back.
    line->setPositionCount(LineRenderer::DEFAULT_CAPACITY);
    EXPECT_EQ(line->getPosition(1), glm::vec3(0)) << "points coming back into use start at the origin";
    EXPECT_EQ(line->positions().data(), room) << "no new room up to the capacity";

    line->setPositionCount(LineRenderer::DEFAULT_CAPACITY + 4);  // allowed, grows
    EXPECT_EQ(line->positionCount(), LineRenderer::DEFAULT_CAPACITY + 4);
    EXPECT_GE(line->capacity(), LineRenderer::DEFAULT_CAPACITY + 4);
    // A negative count is taken as none.
    line->setPositionCount(-1);
    EXPECT_EQ(line->positionCount(), 0);
}
