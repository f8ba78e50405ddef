/*
 * Runs the level-load handler against an in-memory preference store and checks which scene it
 * queues, what it changes in the model and what it saves. Each test sets the level fields of the
 * model, calls run(), then reads the pending scene name from the runtime and the saved strings
 * from the preferences. The scene is only requested here, so the content root need not exist.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameModel.h"
#include "game/flow/LevelLoadCommandHandler.h"
#include "game/flow/commands/LevelLoadCommand.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace Skyling;

namespace {

// Member order matters: each object is built from the ones above it, from types through content to
// runtime, and from prefs through settings to store.
struct LevelLoad : ::testing::Test {
    Engine::TypeRegistry types;
    Engine::ContentLibrary content{"/nonexistent", types};
    Engine::Runtime runtime{content};
    Engine::MemoryPreferenceStore prefs;
    GameFramework::SettingsStore::DefaultSettingsStoreManager settings{prefs};
    GameFramework::SettingsStore::GameSettingsStoreManager store{settings};
    Model::GameModel model;

    // A new handler for each call means that nothing but the model and the store carries over
    // between runs.
    void run() {
        CommandHandlers::LevelLoadCommandHandler handler(&store);
        handler.execute(std::make_shared<Commands::LevelLoadCommand>(&model));
    }
};

}  // namespace

TEST_F(LevelLoad, CompletedLevelAdvancesSavesAndLoadsTheNextScene) {
    struct Case {
        int level, display;
        const char* scene;
        int storedLevel, storedDisplay;
    };
    constexpr int MAX = std::numeric_limits<int32_t>::max();
    // Level 7 goes to 8 and 14 to 15, but 15 wraps to 1 while its display number still rises to
    // 16. A display number already at the 32-bit maximum stays there instead of overflowing.
    for (const Case c : {Case{7, 22, "Level8Scene", 8, 23}, Case{15, 15, "Level1Scene", 1, 16},
                         Case{14, 99, "Level15Scene", 15, 100}, Case{MAX, MAX, "Level1Scene", 1, MAX}}) {
        model.gameSettings.level = c.level;
        model.gameSettings.levelDisplay = c.display;
        model.gameSettings.levelCompleted = true;
        run();
        EXPECT_EQ(runtime.pendingSceneName(), c.scene);
        EXPECT_FALSE(model.gameSettings.levelCompleted);
        EXPECT_EQ(prefs.getString("level"), std::to_string(c.storedLevel));
        EXPECT_EQ(prefs.getString("level_display"), std::to_string(c.storedDisplay));
    }
}

TEST_F(LevelLoad, AfterAFailureOrAtStartTheSameSceneLoadsAndNothingIsSaved) {
    model.gameSettings.level = 4;
    model.gameSettings.levelDisplay = 34;
    run();
    EXPECT_EQ(runtime.pendingSceneName(), "Level4Scene");
    EXPECT_FALSE(prefs.hasKey("level"));
    EXPECT_EQ(model.gameSettings.levelDisplay, 34);
}

TEST_F(LevelLoad, AStoredLevelThatNamesNoSceneLoadsLevelOne) {
    for (int stored : {0, 99, -3, std::numeric_limits<int32_t>::min()}) {
        model.gameSettings.level = stored;
        // This marker differs from "1", so the check below passes only if this very run wrote the
        // key, not an earlier pass of the loop.
        prefs.setString("level", "unrepaired");
        Engine::Log::clearForTests();
        run();
        EXPECT_EQ(runtime.pendingSceneName(), "Level1Scene") << stored;
        EXPECT_EQ(model.gameSettings.level, 1);
        EXPECT_EQ(prefs.getString("level"), "1") << "the repair is kept";
        EXPECT_NE(std::find(Engine::Log::lines().begin(), Engine::Log::lines().end(),
                            "Level " + std::to_string(stored) + " names no level scene; loading level 1"),
                  Engine::Log::lines().end());
    }
}
