// Whatever the analytics service throws stays inside the manager and is
// written, as the error's own text, through the game's log.

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "game/core/Helper.h"
#include "game/framework/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Both overloads run the same failing function, so events with and without parameters fail alike.
class ThrowingAnalytics : public Engine::AnalyticsService {
public:
    explicit ThrowingAnalytics(std::function<void()> fail) : fail_(std::move(fail)) {}
    void customEvent(const std::string&, const std::map<std::string, std::string>&) override { fail_(); }
    void customEvent(const std::string&) override { fail_(); }

private:
    std::function<void()> fail_;
};

}  // namespace

TEST(AnalyticsManager, EveryServiceErrorIsCaughtAndLoggedOnceThroughTheGamesLog) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string line;
    };
    // The integer does not derive from std::exception, so a handler for standard exceptions alone
    // would let it through. Having no text of its own, it is logged with a message that names the
    // event instead.
    const Case cases[] = {
        {"a standard error", [] { throw std::runtime_error("quota exceeded for Level Start"); },
         "quota exceeded for Level Start"},
        {"a logic error", [] { throw std::out_of_range("bad parameter"); }, "bad parameter"},
        {"not an exception class", [] { throw 42; },
         "Analytics event \"Level Start\" failed with an error that carries no text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThrowingAnalytics service(c.fail);
        // The service lives for one pass of the loop, so its address has to be withdrawn before
        // the pass ends.
        Engine::AnalyticsService::setCurrent(&service);
        std::vector<std::string> console;
        Helper::setConsoleSink([&console](const std::string& line) { console.push_back(line); });
        GameFramework::Analytics::AnalyticsManager manager;
        EXPECT_NO_THROW(manager.logLevelStartEvent("Level Start", "3"));
        EXPECT_NO_THROW(manager.logButtonClickShopEvent());
        // The sink refers to the local console vector. Both globals are reset ahead of the
        // assertions, because a failed ASSERT leaves the test at once.
        Helper::setConsoleSink({});
        Engine::AnalyticsService::setCurrent(nullptr);
        // Two events were logged, so two lines are due. Stopping here on a mismatch also protects
        // the index below.
        ASSERT_EQ(console.size(), 2u);
        EXPECT_EQ(console[0], c.line);
    }
}
