// The game killed at any moment of play, two hundred times over, and started
// again each time on the same data folder: the store always opens, the coins
// never go down except by a purchase, and the level never goes backwards.

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"
#include "game/framework/settings/GameSettingsStoreManager.h"
#include "scenarios/ScenarioSession.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace GameFramework::SettingsStore;

constexpr int KILLS = 200;

pid_t startGame(const std::filesystem::path& data, int seed) {
    // Far more levels than a run lives for: only the kill ends it.
    std::vector<std::string> args{SKYLING_BINARY, "--headless",         "--bot",      "--levels",   "1000000",
                                  "--seed",       std::to_string(seed), "--data-dir", data.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Progress {
    int level = 1;  // as shown to the player; the scene index starts again after the last scene
    int coins = 0;
    size_t owned = 0;
};

}  // namespace

TEST(PowerCut, KilledAtRandomTheGameKeepsItsProgress) {
    scenarios::TempDataFolder data;
    std::mt19937 random(20261224);
    // From before the store exists to several levels into a run.
    std::uniform_int_distribution<int> lifeMilliseconds(0, 400);

    Progress last;
    int purchases = 0, killedWhileRunning = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t game = startGame(data.path(), kill + 1);
        ASSERT_GT(game, 0);
        usleep(static_cast<useconds_t>(lifeMilliseconds(random)) * 1000);
        ASSERT_EQ(::kill(game, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        killedWhileRunning += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;

        Engine::Log::clearForTests();
        Engine::SqlitePreferenceStore store(data.path());
        ASSERT_TRUE(store.isOpen());
        DefaultSettingsStoreManager settings(store);
        GameSettings s;
        GameSettingsStoreManager(settings).readGameSettings(s);
        // Nothing was found damaged: no key fell back to its default, no file moved aside.
        ASSERT_EQ(Engine::Log::errorCount(), 0u);
        for (const auto& line : Engine::Log::lines()) ADD_FAILURE() << line;

        const Progress now{s.levelDisplay, s.score, s.ownedItems.size()};
        ASSERT_GE(now.level, last.level) << "the level went backwards";
        if (now.owned > last.owned)
            ++purchases;
        else
            ASSERT_GE(now.coins, last.coins) << "coins were lost without a purchase";
        ASSERT_GE(now.owned, last.owned) << "a bought character was lost";
        last = now;
    }
    EXPECT_GE(killedWhileRunning, KILLS * 9 / 10) << "the game ended by itself instead of being killed";
    // The kills came while the game was playing and saving, not only at start-up.
    EXPECT_GT(last.level, 10);
    EXPECT_GT(last.coins, 0);
}
