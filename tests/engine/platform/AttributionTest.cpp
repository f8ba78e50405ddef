/*
 * Checks two platform services through their static counters and the shared log. Both outlast a
 * single test, so each test clears them first and then compares exact totals.
 */
#include "engine/platform/Attribution.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/TrackingAuthorization.h"

using Engine::Attribution;

TEST(AttributionTest, OneInstancePerKeyCountsAndLogsEveryConnect) {
    Engine::Log::clearForTests();
    Attribution::resetCounters();
    const std::string key = "SKYLING0ATTRIBUTION0KEY000000001";

    Attribution& first = Attribution::getInstance(key);
    first.connect();
    Attribution& again = Attribution::getInstance(key);
    EXPECT_EQ(&again, &first);
    again.connect();
    // Another key has its own instance: this adds to the total of 3 but not to the first
    // instance's 2.
    Attribution::getInstance("OTHER0KEY0000000000000000000000X").connect();

    EXPECT_EQ(first.connects(), 2);
    EXPECT_EQ(first.apiKey(), key);
    EXPECT_EQ(Attribution::connectCount(), 3);
    EXPECT_EQ(Engine::Log::lines(), (std::vector<std::string>(3, "Attribution connect")))
        << "the key stays out of the log";

    Attribution::resetCounters();
    EXPECT_EQ(Attribution::connectCount(), 0);
    // Resetting clears the total only; references handed out earlier stay valid.
    EXPECT_EQ(&Attribution::getInstance(key), &first) << "instances live for the run";
}

TEST(TrackingAuthorizationTest, WithoutAPromptEachRequestIsAWarningAndCounted) {
    Engine::Log::clearForTests();
    Engine::TrackingAuthorization::resetCounters();
    // The rest holds only where no prompt exists, so the test stops here otherwise.
    ASSERT_FALSE(Engine::TrackingAuthorization::promptAvailable());

    Engine::TrackingAuthorization::request();
    Engine::TrackingAuthorization::request();
    EXPECT_EQ(Engine::TrackingAuthorization::requestCount(), 2);
    ASSERT_EQ(Engine::Log::lines().size(), 2u);
    EXPECT_NE(Engine::Log::lines()[0].find("no tracking-authorization prompt"), std::string::npos);
    // A warning adds a log line but must not raise the error count.
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
}
