/*
 * Checks how a trail of values is looked up by the distance walked back from its newest entry, and
 * how its length stays bounded. Both tests feed rising numbers, so a value tells which entry it
 * came from. The distance of an entry follows from the time step passed with it.
 */
#include "game/balloons/TrailHelper.h"

#include <gtest/gtest.h>

using Skyling::PlayerBalloons::TrailHelper;

namespace {

constexpr float DT = 1.0f / 60.0f;  // one entry covers DT * 30 = 0.5 units

TEST(TrailHelper, FindsTheEntryWhereTheWalkedDistanceIsReached) {
    TrailHelper trail;
    EXPECT_EQ(trail.getTrailPosition(0.0f), 0.0f) << "empty history";
    trail.trackPosition(7.0f, DT);
    EXPECT_EQ(trail.getTrailPosition(0.0f), 0.0f) << "one entry is not a history";

    trail = TrailHelper();
    for (int i = 0; i < 10; ++i) trail.trackPosition(static_cast<float>(i), DT);
    struct Case {
        float distance, expected;
    };
    // Ten entries, the oldest excluded: nine steps of 0.5 can be walked.
    const Case cases[] = {{0.0f, 9.0f}, {0.5f, 9.0f}, {0.6f, 8.0f}, {1.0f, 8.0f}, {4.5f, 1.0f}, {4.6f, 0.0f}};
    // A distance on a boundary stays with the newer entry: 0.5 still gives 9, while 0.6 needs a
    // second step and gives 8. Past 4.5 the oldest entry, 0, is the answer.
    for (const auto& c : cases) EXPECT_EQ(trail.getTrailPosition(c.distance), c.expected) << c.distance;
}

TEST(TrailHelper, KeepsTheNewestEntriesWithoutGrowing) {
    TrailHelper trail;
    // Read before the first entry, so growth while the trail fills up fails as well.
    const size_t capacity = trail.trail.capacity();
    for (int i = 0; i < TrailHelper::MAX_TRAIL + 50; ++i) trail.trackPosition(static_cast<float>(i), DT);
    ASSERT_EQ(trail.trail.size(), static_cast<size_t>(TrailHelper::MAX_TRAIL));
    EXPECT_EQ(trail.distance.size(), trail.trail.size());
    EXPECT_EQ(trail.trail.front(), 50.0f);
    EXPECT_EQ(trail.trail.back(), static_cast<float>(TrailHelper::MAX_TRAIL + 49));
    EXPECT_EQ(trail.trail.capacity(), capacity) << "tracking reallocated";
}

}  // namespace
