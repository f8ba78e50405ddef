/*
 * Follows log messages through the installed sink into the store shared by consoles and on to the
 * text of a console component.
 */
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GuiDebugConsole.h"
#include "game/core/Helper.h"

#include <gtest/gtest.h>

TEST(GuiDebugConsole, ShowsTheLatest25AndOnlyStoresWhileOneExists) {
    // The store is static, so entries from an earlier test would be counted here.
    GuiDebugConsole::messages().clear();
    GuiDebugConsole::installLogSink();
    Engine::Scene scene("t");
    Engine::Scene::setActive(&scene);

    Helper::Log("before any console");
    EXPECT_TRUE(GuiDebugConsole::messages().empty());

    auto* console = scene.createNode("console")->addComponent<GuiDebugConsole>();
    for (int i = 1; i <= 30; ++i) Helper::Log("m" + std::to_string(i));
    ASSERT_EQ(GuiDebugConsole::messages().size(), 30u);
    // All 30 messages stay stored, but the text shows only the last 25, m6 to m30.
    std::string expected;
    for (int i = 6; i <= 30; ++i) expected += "\n\rm" + std::to_string(i);
    EXPECT_EQ(console->logText, expected);

    // The scene is a local, so the global pointer to it is cleared before it goes.
    Engine::Scene::setActive(nullptr);
    Helper::setConsoleSink({});
}
