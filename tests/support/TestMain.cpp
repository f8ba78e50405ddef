// The tests' main: every test runs in an engine context of its own, made
// before the test's fixture and gone after it, so nothing a test leaves in
// the clock, the input, the screen, the preferences, the services or the log
// reaches the next one. Under them lies one context for the process: a
// suite's SetUpTestSuite and the child of a death test (which gets no test
// events) run in it. Every context keeps the log off standard error.
#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<Engine::DesktopContext> quietContext() {
    auto context = std::make_unique<Engine::DesktopContext>();
    Engine::Log::setEcho(false);
    return context;
}

class FreshContext : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { context_ = quietContext(); }
    void OnTestEnd(const testing::TestInfo&) override { context_.reset(); }

    std::unique_ptr<Engine::DesktopContext> context_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const auto processContext = quietContext();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshContext);
    return RUN_ALL_TESTS();
}
