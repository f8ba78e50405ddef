/*
 * Pins the state a fresh game model starts in, and the numbers and names of its enums. Nothing is
 * set before the first checks, so they see the defaults alone. The enum checks use fixed numbers,
 * so inserting an enumerator ahead of a checked one fails here.
 */
#include "game/core/GameModel.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "game/core/PlayerEnum.h"

namespace {

using namespace Skyling::Model;

TEST(GameModel, StartValues) {
    const GameModel model;
    EXPECT_EQ(model.levelState, LevelState::LevelLoaded);
    EXPECT_FALSE(model.askedToRate);
    EXPECT_EQ(model.userOption, UserOption::None);

    EXPECT_TRUE(model.player.isGrounded);
    EXPECT_EQ(model.player.platformType, PlatformType::Platform);
    EXPECT_EQ(model.player.collectedBalloons, 0);
    EXPECT_EQ(model.player.collectedGems, 0);
    EXPECT_EQ(model.player.levelEndMultiplier, 0);
    EXPECT_EQ(model.player.distanceTravelledPercentage, 0.0f);

    EXPECT_EQ(model.gameSettings.level, 0);
    EXPECT_EQ(model.gameSettings.score, 0);
    EXPECT_TRUE(model.gameSettings.ownedItems.empty());
    EXPECT_FALSE(model.gameSettings.vibrate);
}

TEST(GameModel, EnumsHaveTheStoredValuesAndNames) {
    // Checked while compiling: another underlying type stops the build instead of failing a test.
    static_assert(std::is_same_v<std::underlying_type_t<LevelState>, int32_t>);
    static_assert(std::is_same_v<std::underlying_type_t<PlayerEnum>, int32_t>);
    EXPECT_EQ(static_cast<int32_t>(LevelState::LevelCompleted), 3);
    EXPECT_EQ(static_cast<int32_t>(UserOption::Restart), 2);
    // None is -1 and Char9 is 8, one less than its number, so a value can't be used as the number
    // in the name.
    EXPECT_EQ(static_cast<int32_t>(PlayerEnum::None), -1);
    EXPECT_EQ(static_cast<int32_t>(PlayerEnum::Char9), 8);
    EXPECT_EQ(static_cast<int32_t>(PlatformType::Bridge), 1);
    EXPECT_EQ(toString(LevelState::LevelPlaying), "LevelPlaying");
    EXPECT_EQ(toString(UserOption::Claim), "Claim");
    EXPECT_EQ(toString(PlayerEnum::Char5), "Char5");
    EXPECT_EQ(toString(PlatformType::Bridge), "Bridge");
}

}  // namespace
