// A save interrupted by the process being killed must leave the previous or
// the new record, never a mix of the two.
#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/TempFolder.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

namespace {

using namespace GameFramework::SettingsStore;
namespace fs = std::filesystem;

// Every field derives from one iteration number, so a mixed record shows.
GameSettings recordFor(int32_t n) {
    GameSettings s;
    s.level = n;
    s.levelDisplay = n;
    s.score = n;
    s.currentItem = n;
    s.ownedItems = {n, n + 1, n + 2};
    s.acceptedGdpr = n % 2 == 0;
    s.acceptedGdprDate = "saved in iteration " + std::to_string(n);
    s.vibrate = n % 3 == 0;
    s.rated = n % 5 == 0;
    return s;
}

auto persisted(const GameSettings& s) {
    return std::tie(s.level, s.levelDisplay, s.score, s.currentItem, s.ownedItems, s.acceptedGdpr,
                    s.acceptedGdprDate, s.vibrate, s.rated);
}

GameSettings load(const fs::path& folder) {
    Engine::SqlitePreferenceStore prefs(folder);
    DefaultSettingsStoreManager store(prefs);
    GameSettings settings;
    return GameSettingsStoreManager(store).readGameSettings(settings);
}

// Runs in the child: opens the store and saves records n+1, n+2, ... until
// killed. Exits (which the parent reports) only when something goes wrong.
[[noreturn]] void saveUntilKilled(const fs::path& folder) {
    Engine::SqlitePreferenceStore prefs(folder);
    DefaultSettingsStoreManager store(prefs);
    GameSettingsStoreManager gameStore(store);
    GameSettings settings;
    int32_t n = gameStore.readGameSettings(settings).level;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (!gameStore.saveGameSettings(recordFor(++n))) _exit(3);
    }
    _exit(4);
}

TEST(GameSettingsKill, EveryKillLeavesOneWholeSave) {
    Engine::Log::clearForTests();
    TempFolder folder;
    {
        Engine::SqlitePreferenceStore prefs(folder.path());
        DefaultSettingsStoreManager store(prefs);
        ASSERT_TRUE(GameSettingsStoreManager(store).saveGameSettings(recordFor(1)));
    }

    std::mt19937 random(20240603);
    std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
    int32_t last = 1;
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) saveUntilKilled(folder.path());

        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving process ended by itself, status " << status;

        const GameSettings loaded = load(folder.path());
        ASSERT_EQ(persisted(loaded), persisted(recordFor(loaded.level))) << "after kill " << kill;
        ASSERT_GE(loaded.level, last) << "a committed save was lost, after kill " << kill;
        last = loaded.level;
    }

    // The kills landed while saves were going on, not only before the first one.
    EXPECT_GT(last, 100);
    EXPECT_EQ(Engine::Log::lines(), std::vector<std::string>{});  // nothing was found damaged
}

}  // namespace
