/*
 * Plays each level with seed 1, once steering and once not, and requires the first run to complete
 * and the second not to.
 */
#include "LevelRun.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelBot, CompletesEveryLevelWithinTheTimeALevelTakes) {
    for (int n = 1; n <= levels::LEVEL_COUNT; ++n) {
        SCOPED_TRACE(levels::sceneName(n));
        levels::LevelRun run(n, 1);
        const auto result = run.play(true);
        // An ASSERT, because the result is read below; the remaining levels are then not played.
        ASSERT_TRUE(result.has_value()) << "the level did not end";
        EXPECT_EQ(result->result, "completed");
        EXPECT_GE(result->multiplier, 1);
        EXPECT_GE(result->seconds, 25.0);
        EXPECT_LE(result->seconds, 45.0);
    }
}

TEST(LevelBot, APlayerWhoNeverSteersFailsEveryLevel) {
    int failed = 0;
    std::string completed;
    for (int n = 1; n <= levels::LEVEL_COUNT; ++n) {
        levels::LevelRun run(n, 1);
        const auto result = run.play(false);
        // A run that never ends counts as failed too.
        if (!result || result->result != "completed")
            ++failed;
        else
            completed += " " + levels::sceneName(n);
    }
    EXPECT_EQ(failed, levels::LEVEL_COUNT) << "completed without steering:" << completed;
}

}  // namespace
