/*
 * Ties constants to the engine code or to the other constants they must match. Hashes are
 * recomputed from their names, the layer id is turned back into a name and the store link is
 * rebuilt from the package identifier, so a change on one side only fails here. Links, colours and
 * rating levels are compared with literal values.
 */
#include "game/core/GameConstants.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/NameHash.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/SortingLayers.h"

namespace {

TEST(GameConstants, FallSpeedsAgree) {
    // The slowest fall is the fastest one less the reduction for the largest number of balloons,
    // so none of the four values can change alone.
    EXPECT_FLOAT_EQ(GameConstants::MAX_FALL_SPEED -
                        GameConstants::BALLOONS_MULTIPLE_MAX * GameConstants::FALL_SPEED_MULTIPLE,
                    GameConstants::MIN_FALL_SPEED);
    EXPECT_EQ(GameConstants::NAV_MESH_BRIDGE_MASK, 8);
}

TEST(GameConstants, AnimatorHashesAreTheEnginesHashesOfTheNames) {
    EXPECT_EQ(GameConstants::VIEW_OPEN_ANIMATION_PARAMETER, Engine::nameHash("Open"));
    EXPECT_EQ(GameConstants::SETTINGS_ANIMATION_PARAMETER, Engine::nameHash("open"));
    EXPECT_EQ(GameConstants::SCORE_ANIMATION_TRIGGER_PARAMETER, Engine::nameHash("playScoreAnimation"));
    // The two names differ only in the case of one letter, so mixing them up would address another
    // parameter.
    EXPECT_NE(GameConstants::VIEW_OPEN_ANIMATION_PARAMETER, GameConstants::SETTINGS_ANIMATION_PARAMETER);
}

TEST(GameConstants, ViewsSortingLayerIsTheViewsLayer) {
    EXPECT_EQ(Engine::SortingLayers::idToName(GameConstants::VIEWS_SORTING_LAYER), "Views");
}

// The expected texts are the links of the default build settings.
TEST(GameConstants, LinksDecodeToTheMakersPages) {
    EXPECT_EQ(GameConstants::VANTOR_APPS_INSTAGRAM_URL, "https://www.instagram.com/vantorapps/");
    EXPECT_EQ(GameConstants::VANTOR_APPS_TIKTOK_URL, "https://www.tiktok.com/@vantorapps");
    EXPECT_EQ(GameConstants::VANTOR_APPS_TERMS_URL, "https://vantorapps.com/terms.html");
    EXPECT_EQ(GameConstants::VANTOR_APPS_PRIVACY_URL, "https://vantorapps.com/privacy.html");
}

TEST(GameConstants, StoreLinkEndsWithThePackageIdentifier) {
    // The first check follows the identifier, the second pins it: after a renamed package the
    // first can still pass while the second fails.
    EXPECT_EQ(GameConstants::RATE_LINK_GOOGLE_PLAY,
              "market://details?id=" + std::string(Engine::AppInfo::packageIdentifier()));
    EXPECT_EQ(GameConstants::RATE_LINK_GOOGLE_PLAY, "market://details?id=com.vantorapps.skyling");
}

TEST(GameConstants, ShopColoursAndRatingLevels) {
    EXPECT_EQ(GameConstants::SHOP_TAB_SELECTED_COLOR, (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(GameConstants::SHOP_TAB_UNSELECTED_COLOR, (Engine::Color32{128, 128, 128, 255}));
    EXPECT_EQ(GameConstants::SHOP_ITEM_SELECTED_COLOR, (Engine::Color32{108, 0, 128, 255}));
    EXPECT_EQ(GameConstants::SHOP_ITEM_LOCKED_BORDER_COLOR, (Engine::Color32{255, 255, 255, 255}));
    // Stops the test before the indexing below could read past the end.
    ASSERT_EQ(GameConstants::RATE_AFTER_LEVELS.size(), 2u);
    EXPECT_EQ(GameConstants::RATE_AFTER_LEVELS[0], 5);
    EXPECT_EQ(GameConstants::RATE_AFTER_LEVELS[1], 15);
}

}  // namespace
