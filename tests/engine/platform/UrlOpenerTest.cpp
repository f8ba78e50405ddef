/*
 * Checks that the link opener, in recording mode, keeps the links it is given in call order,
 * repeats included. The opener and the log are both reached through static calls, so whatever
 * earlier tests left there is cleared before anything is counted.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using Engine::UrlOpener;

TEST(UrlOpenerTest, RecordsLinksInOrderWithoutOpeningThem) {
    Engine::Log::clearForTests();
    UrlOpener::clear();
    // Stops the test here, before the first open call, if the opener is in another mode.
    ASSERT_EQ(UrlOpener::mode(), UrlOpener::Mode::Record) << "tests must never start a browser";

    UrlOpener::open("https://vantorapps.com/terms.html");
    UrlOpener::open("market://details?id=com.vantorapps.skyling");
    UrlOpener::open("https://vantorapps.com/terms.html");
    UrlOpener::open("");
    EXPECT_EQ(UrlOpener::openedUrls(), (std::vector<std::string>{"https://vantorapps.com/terms.html",
                                                                 "market://details?id=com.vantorapps.skyling",
                                                                 "https://vantorapps.com/terms.html"}));
    ASSERT_EQ(Engine::Log::lines().size(), 1u) << "only the empty link is reported";
    EXPECT_NE(Engine::Log::lines()[0].find("empty link"), std::string::npos);

    UrlOpener::clear();
    EXPECT_TRUE(UrlOpener::openedUrls().empty());
}
