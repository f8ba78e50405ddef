/*
 * Checks that the state behind the engine's static calls belongs to the current context. A new
 * context becomes current with fresh parts, and when it goes the one before is current again with
 * its state as it was. A part is made at the first get() and destroyed with its context, newest
 * first. The helper structs note their end in a Recorder, which has to be fetched and given its
 * list before the other parts are made.
 */
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(Context, ANewContextStartsCleanAndTheOneBeforeComesBackWhenItGoes) {
    Engine::Time::advance();
    Engine::Screen::setSize(300, 400);
    Engine::Input::fingerDown(1, 5, 5);
    // The finger event only waits until a frame begins; after this the touch count is 1.
    Engine::Input::beginFrame();
    Engine::Preferences::store().setString("level", "7");
    Engine::UrlOpener::open("https://example.org/a");
    Engine::Random::seed(42);
    const uint32_t drawAfterSeed = Engine::Random::next();
    Engine::Log::info("outer");
    {
        Engine::DesktopContext inner;
        EXPECT_EQ(Engine::Time::frameCount(), 0);
        EXPECT_EQ(Engine::Screen::width(), Engine::Screen::DEFAULT_WIDTH);
        EXPECT_EQ(Engine::Input::touchCount(), 0);
        EXPECT_EQ(Engine::Preferences::store().getString("level", "1"), "1");
        EXPECT_TRUE(Engine::UrlOpener::openedUrls().empty());
        EXPECT_TRUE(Engine::Log::lines().empty());
        Engine::Random::seed(42);
        EXPECT_EQ(Engine::Random::next(), drawAfterSeed) << "same seed, same draws, in any context";
        // Two steps in the inner context must not show outside, where the count stays 1.
        Engine::Time::advance();
        Engine::Time::advance();
    }
    EXPECT_EQ(Engine::Time::frameCount(), 1);
    EXPECT_EQ(Engine::Screen::width(), 300);
    EXPECT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_EQ(Engine::Preferences::store().getString("level", "1"), "7");
    EXPECT_EQ(Engine::UrlOpener::openedUrls(), std::vector<std::string>{"https://example.org/a"});
    ASSERT_EQ(Engine::Log::lines().size(), 1u);
    EXPECT_EQ(Engine::Log::lines()[0], "outer");
}

namespace {

// Does not own the list. As the first part made it is the last to go, so the destructors below can
// still reach it.
struct Recorder {
    std::vector<std::string>* gone = nullptr;
};
struct First {
    std::string name = "first";
    ~First() { Engine::Context::current().get<Recorder>().gone->push_back(name); }
};
// Made from inside another part's making: it is filled first, so it goes last.
struct Inner {
    ~Inner() { Engine::Context::current().get<Recorder>().gone->push_back("inner"); }
};
struct Outer {
    Outer() { Engine::Context::current().get<Inner>(); }
    ~Outer() { Engine::Context::current().get<Recorder>().gone->push_back("outer"); }
};

}  // namespace

// The parts are completed in the order Recorder, First, Inner, Outer, so the list reads outer,
// inner, first.
TEST(Context, PartsGoNewestFirstWhileTheirContextIsStillCurrent) {
    std::vector<std::string> gone;
    {
        Engine::Context context;
        context.get<Recorder>().gone = &gone;
        context.get<First>();
        context.get<Outer>();
        EXPECT_EQ(&context.get<Outer>(), context.find<Outer>()) << "made once";
        // The temporary context ends with this statement, which makes the tested one current
        // again.
        EXPECT_EQ(Engine::Context().find<Outer>(), nullptr) << "another context has its own";
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"outer", "inner", "first"}));
}

TEST(Context, ContextsMayGoOutOfOrder) {
    Engine::Context& base = Engine::Context::current();
    auto a = std::make_unique<Engine::Context>();
    std::vector<std::string> gone;
    a->get<Recorder>().gone = &gone;
    a->get<First>().name = "a's";
    auto b = std::make_unique<Engine::Context>();
    // The destructor of First asks the current context for its Recorder. If b stayed current here,
    // it would get b's Recorder, whose list pointer is null.
    a.reset();  // not the current one: b now sits on base
    EXPECT_EQ(gone, std::vector<std::string>{"a's"}) << "a's parts went in a's own context";
    EXPECT_EQ(&Engine::Context::current(), b.get());
    b.reset();
    EXPECT_EQ(&Engine::Context::current(), &base);
}
