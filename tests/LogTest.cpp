#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsEveryLineAndCountsErrors) {
    Engine::Log::clearForTests();
    Engine::Log::info("first");
    Engine::Log::error("second");
    ASSERT_EQ(Engine::Log::lines().size(), 2u);
    EXPECT_EQ(Engine::Log::lines()[1], "second");
    EXPECT_EQ(Engine::Log::errorCount(), 1u);
}
