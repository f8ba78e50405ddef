// Every test runs in an engine context of its own, made before the test's
// fixture and gone after it: nothing a test leaves in the clock, the input,
// the screen, the preferences, the services or the log reaches the next one.
// Under them lies one context for the process: a suite's SetUpTestSuite and
// the child of a death test (which gets no test events) run in it.
#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshContext : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        context_ = std::make_unique<Engine::DesktopContext>();
    }
    void OnTestEnd(const testing::TestInfo&) override { context_.reset(); }

    std::unique_ptr<Engine::DesktopContext> context_;
};

std::unique_ptr<Engine::DesktopContext> processContext;

const bool registered = [] {
    processContext = std::make_unique<Engine::DesktopContext>();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshContext);
    return true;
}();

}  // namespace
