// Who may write the data folder and what happens when nobody can: one game at
// a time, a store that cannot be written is played from what it holds, and a
// save that fails is said on screen, not only in the log.

#include "reliability/GameRun.h"

#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

using reliability::runGame;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The test process itself holds the lock while the game is started. The second run, after the
// release, shows that the lock alone caused the refusal and that the refused game left the folder
// usable.
TEST(StoreAccess, ASecondGameOnADataFolderInUseSaysSoAndLeavesIt) {
    scenarios::TempDataFolder data;
    Engine::DataFolderLock other;  // as a running game holds it
    std::string why;
    ASSERT_TRUE(other.acquire(data.path(), why)) << why;
    const auto refused = runGame(data, {"--frames", "10"});
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("is in use by another Skyling process"), std::string::npos)
        << refused.output;
    EXPECT_FALSE(std::filesystem::exists(data.path() / "preferences.db"))
        << "the refused game touched the store";

    other.release();
    const auto played = runGame(data, {"--frames", "10"});
    EXPECT_EQ(played.exitCode, 0) << played.output;
}

// A first run writes a store with known values, then the store is blocked and a level is played on
// it. The bytes taken in between show whether anything was written.
TEST(StoreAccess, AStoreThatCannotBeWrittenIsPlayedFromWhatItHoldsAndSaysSoOnce) {
    scenarios::TempDataFolder data;
    ASSERT_EQ(runGame(data, {"--frames", "2", "--pref", "level=4", "--pref", "score=1234", "--pref",
                             "accepted_gdpr=true"})
                  .exitCode,
              0);
    const std::filesystem::path db = data.path() / "preferences.db";
    const std::string before = fileBytes(db);
    // A folder under the name of SQLite's write-ahead file keeps SQLite from creating that file.
    std::filesystem::create_directory(data.path() / "preferences.db-wal");  // no journal can be made

    const auto run = runGame(data, {"--bot", "--levels", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.state.is_object()) << run.output;
    ASSERT_EQ(run.state["bot"].size(), 1u);
    EXPECT_EQ(run.state["bot"][0]["scene"], "Level4Scene") << "played from the stored level";
    // The level pays coins, yet the store must still hold the old score.
    EXPECT_EQ(run.state["store"]["score"], "1234");
    ASSERT_EQ(run.state["storeProblems"].size(), 1u) << run.state["storeProblems"].dump();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the reason after it open.
    EXPECT_EQ(run.state["storeProblems"][0].get<std::string>().rfind("Progress cannot be saved: ", 0), 0u);
    std::filesystem::remove(data.path() / "preferences.db-wal");
    EXPECT_TRUE(fileBytes(db) == before) << "the store file changed";
}

TEST(StoreAccess, ASaveThatFailsIsShown) {
    scenarios::TempDataFolder data;
    ASSERT_EQ(runGame(data, {"--frames", "2", "--pref", "accepted_gdpr=true"}).exitCode, 0);
    // Another writer holds the store for the whole run: every save times out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "preferences.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. The game can still
    // read its preferences but cannot commit until the rollback after the run.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto run = runGame(data, {"--bot", "--levels", "1"});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.state.is_object()) << run.output;
    ASSERT_FALSE(run.state["storeProblems"].empty());
    EXPECT_EQ(run.state["storeProblems"][0], "Progress could not be saved: database is locked");
}

// The game inherits this process's environment, so the variables are changed here. The run gets no
// --data-dir; the folder passed to runBinary only receives the output file.
TEST(StoreAccess, WithoutADisplayTheBotPlaysInATemporaryFolderNotThePlayersSave) {
    scenarios::TempDataFolder home, data;
    // No display, and a home of its own; put back for the tests after it.
    struct SavedVariable {
        std::string name;
        // Empty optional means the variable was not set, which differs from being set to an empty
        // text and is restored by unsetting it.
        std::optional<std::string> value;
    };
    std::vector<SavedVariable> saved;
    for (const char* name : {"HOME", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        ::unsetenv(name);
    }
    ::setenv("HOME", home.path().c_str(), 1);
    const auto run = reliability::runBinary(data, {"--bot", "--levels", "1", "--seed", "1"});
    // The environment is put back before the checks, so an assertion that leaves the test early
    // cannot pass the changed home on to later tests.
    for (const auto& v : saved) {
        if (v.value)
            ::setenv(v.name.c_str(), v.value->c_str(), 1);
        else
            ::unsetenv(v.name.c_str());
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("in a temporary data folder"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("bot: Level1Scene"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(home.path() / ".local" / "share" / "skyling"))
        << "the player's save was used";
    // The folder's path stands between "folder (" and the next ")". The opening text is 8
    // characters long: found at 10 with the bracket at 24, the path starts at 18 and is 24 - 10 -
    // 8 = 6 characters long.
    const size_t open = run.output.find("folder ("), close = run.output.find(')', open);
    ASSERT_NE(open, std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.output.substr(open + 8, close - open - 8))) << "left behind";
}
