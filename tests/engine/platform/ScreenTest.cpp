/*
 * Checks how the process-wide Screen state ties the safe area to the screen size, resetting it
 * before and after.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

TEST(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndStaysInside) {
    Screen::reset();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::safeArea(), (Screen::Rect{0, 0, 1080, 1920}));

    Screen::setSize(540, 960);
    EXPECT_EQ(Screen::safeArea(), (Screen::Rect{0, 0, 540, 960}));
    Screen::setSafeArea({0, 40, 540, 880});
    EXPECT_EQ(Screen::safeArea(), (Screen::Rect{0, 40, 540, 880}));
    Screen::setSize(500, 900);  // a smaller window cuts the safe area
    // The top edge stays at 40, so the height becomes 900 - 40 = 860 and the width 500.
    EXPECT_EQ(Screen::safeArea(), (Screen::Rect{0, 40, 500, 860}));

    EXPECT_THROW(Screen::setSize(0, 960), std::invalid_argument);
    // The rejected size left the earlier one in place.
    EXPECT_EQ(Screen::width(), 500);
    Screen::reset();
    EXPECT_EQ(Screen::safeArea(), (Screen::Rect{0, 0, 1080, 1920}));
}
