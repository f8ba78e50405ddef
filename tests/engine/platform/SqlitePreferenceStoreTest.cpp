/*
 * Checks the SQLite preference store against real files in a temporary folder. A second raw
 * connection shows what has reached the database and can hold the write lock to make saves fail.
 * Other tests block writing, supply a table of another layout, or replace the file with damaged
 * bytes, and then look at the store's answers, the files left in the folder and the log. The log
 * is shared by the process, so it is cleared before the steps whose lines are counted.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>

namespace {

using Engine::PreferenceStore;
using Engine::SqlitePreferenceStore;
namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Appends to the file name itself, giving "preferences.db-wal"; the / operator would name a child
// of the file instead. The path is taken by value, so the caller's copy stays unchanged.
fs::path withSuffix(fs::path file, const char* suffix) {
    return file += suffix;
}

// A second connection to the same file, as another process would have.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) {
        // Without SQLITE_OPEN_CREATE a missing file is an error here, not a new empty database, so
        // the store has to have created it first.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close_v2(db_); }

    // Runs as its own statement on its own connection, so it sees only committed data. Gives
    // nullopt when the key has no row.
    std::optional<std::string> value(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(db_, "SELECT value FROM preferences WHERE key = ?", -1, &statement, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> result;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The text is copied into the result now because SQLite's pointer is no longer valid
            // once the statement is finalized.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }

    // Hands back the SQLite result code, so a test can assert that it really obtained or released
    // a lock.
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// Gives each test an empty folder and log. The tests create their stores as locals, so these are
// closed before the folder member is destroyed.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::clearForTests(); }

    fs::path dbFile() const { return folder.path() / "preferences.db"; }

    // Lists the databases that were set aside, recognised by the start of their name. Their -wal
    // and -shm companions are left out, so one damaged store counts as one entry.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("preferences.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TempFolder folder;
};

TEST_F(SqlitePreferenceStoreTest, EveryWriteIsInTheFileBeforeTheCallReturns) {
    SqlitePreferenceStore store(folder.path());
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.file(), dbFile());
    // Opened after the store, which has created the file by then.
    RawConnection other(dbFile());

    ASSERT_TRUE(store.setString("score", "120"));
    EXPECT_EQ(other.value("score"), "120");

    PreferenceStore::Batch batch(store);
    store.setString("level", "3");
    store.setString("score", "200");
    // The store would read its own pending "3" here, but the other connection must still find no
    // row for "level" and the old "120" for "score".
    EXPECT_EQ(other.value("level"), std::nullopt);  // not before the commit
    EXPECT_EQ(other.value("score"), "120");
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(other.value("level"), "3");
    EXPECT_EQ(other.value("score"), "200");
}

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
    {
        // The inner scope closes the first store, so the second has to read the value back from
        // disk.
        SqlitePreferenceStore store(folder.path());
        ASSERT_TRUE(store.setString("owned_player_items", "0;4;2"));
    }
    SqlitePreferenceStore store(folder.path());
    EXPECT_EQ(store.getString("owned_player_items"), "0;4;2");
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SqlitePreferenceStoreTest, FailedWritesAreReportedAndLoggedAndABatchKeepsNone) {
    SqlitePreferenceStore store(folder.path());
    ASSERT_TRUE(store.setString("score", "1"));

    RawConnection other(dbFile());
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's
    // writes fail while the data stays as it was.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another process holds the write lock

    EXPECT_FALSE(store.setString("score", "2"));
    EXPECT_EQ(Engine::Log::errorCount(), 1u);
    EXPECT_NE(Engine::Log::lines().back().find("\"score\" not saved"), std::string::npos)
        << Engine::Log::lines().back();

    {
        // The lock is still held, so both writes and the commit must report failure; a caller that
        // checks only commit() still learns of it.
        PreferenceStore::Batch batch(store);
        EXPECT_FALSE(store.setString("score", "3"));
        EXPECT_FALSE(store.setString("level", "3"));
        EXPECT_FALSE(batch.commit());
    }
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);

    // With the lock released, the value from before the failures is still there, and a new write
    // shows that the failed batch left no transaction open.
    EXPECT_EQ(store.getString("score"), "1");
    EXPECT_FALSE(store.hasKey("level"));
    EXPECT_TRUE(store.setString("score", "4"));
    EXPECT_EQ(store.getString("score"), "4");
}

TEST_F(SqlitePreferenceStoreTest, StoreThatCannotBeOpenedFailsEveryWriteAndMovesNothing) {
    // The store must not create its folder. It stays usable as an object all the same: reads give
    // the default, and writes and commits return false.
    const fs::path missingFolder = folder.path() / "not-created";
    SqlitePreferenceStore store(missingFolder);
    EXPECT_FALSE(store.isOpen());
    EXPECT_GE(Engine::Log::errorCount(), 1u);
    EXPECT_FALSE(store.setString("score", "1"));
    EXPECT_EQ(store.getString("score", "default"), "default");
    {
        PreferenceStore::Batch batch(store);
        store.setString("score", "2");
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_FALSE(fs::exists(missingFolder));
}

// A store that cannot be written is read as it is, and nothing on disk changes.
TEST_F(SqlitePreferenceStoreTest, AStoreThatCannotBeWrittenIsReadOnlyAndKeptAsItWas) {
    // Each case makes the folder unwritable in one way and can undo it, so the same checks run for
    // every obstacle.
    struct Case {
        const char* name;
        std::function<void()> block;  // after the file is written
        std::function<void()> unblock;
    };
    // A directory under this name keeps SQLite from creating its write-ahead log there.
    const fs::path wal = withSuffix(dbFile(), "-wal");
    std::vector<Case> cases = {
        {"a folder where the journal goes", [&] { fs::create_directory(wal); }, [&] { fs::remove(wal); }},
    };
    if (::geteuid() != 0) {  // permissions do not stop root
        // The database file keeps its own permissions and can still be read, but no new file can
        // be created next to it.
        cases.push_back(
            {"a read-only data folder",
             [&] { fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec); },
             [&] { fs::permissions(folder.path(), fs::perms::owner_all); }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Closing the store before the block is set up leaves both values in the main file, so
            // the bytes read next are a complete reference.
            SqlitePreferenceStore store(folder.path());
            ASSERT_TRUE(store.setString("level", "4"));
            ASSERT_TRUE(store.setString("score", "1234"));
        }
        const std::string before = readFile(dbFile());
        c.block();
        Engine::Log::clearForTests();
        {
            SqlitePreferenceStore store(folder.path());
            EXPECT_TRUE(store.isOpen());
            EXPECT_TRUE(store.isReadOnly());
            EXPECT_NE(store.unsavable().find("cannot be written"), std::string::npos) << store.unsavable();
            EXPECT_EQ(store.getString("level"), "4");
            EXPECT_EQ(store.getString("score"), "1234");
            EXPECT_EQ(store.entries().size(), 2u);
            EXPECT_FALSE(store.setString("score", "0"));
            {
                PreferenceStore::Batch batch(store);
                store.setString("level", "1");
                EXPECT_FALSE(batch.commit());
            }
            // The single write and the whole batch count as two failed saves, although setString
            // was called twice and commit once.
            EXPECT_EQ(store.failedSaves(), 2);
            EXPECT_EQ(store.getString("score"), "1234");
        }
        // Has to come before the removal below, which a read-only folder would refuse.
        c.unblock();
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not the
        // binary contents of both files.
        EXPECT_TRUE(readFile(dbFile()) == before) << "the file changed";
        EXPECT_TRUE(movedAside().empty());
        // The next case then starts from a new store.
        fs::remove(dbFile());
    }
}

// A table of another layout whose keys and values can be read keeps them.
TEST_F(SqlitePreferenceStoreTest, APreferencesTableOfAnotherLayoutIsRebuiltWithItsValues) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        // The table has no primary key, so it can hold what the store's entries cannot: a key
        // stored twice, a NULL value and a NULL key. Of the five rows two values remain: "level"
        // with 3 and "score" with 150, which replaces 120. The rows with a NULL are dropped.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE preferences (key TEXT, value TEXT, note TEXT);"
                               "INSERT INTO preferences VALUES ('level', '3', 'x'), ('score', '120', NULL),"
                               "('score', '150', NULL), ('vibrate', NULL, NULL), (NULL, 'lost', NULL);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    SqlitePreferenceStore store(folder.path());
    ASSERT_TRUE(store.isOpen());
    EXPECT_FALSE(store.isReadOnly());
    EXPECT_EQ(store.entries(), (std::map<std::string, std::string>{{"level", "3"}, {"score", "150"}}))
        << "of a key stored twice the later row is kept";
    EXPECT_TRUE(movedAside().empty());
    EXPECT_TRUE(store.setString("score", "200"));
    EXPECT_EQ(store.getString("score"), "200");
    // A rebuild that keeps the readable values is logged as a single line and not as an error.
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
    ASSERT_EQ(Engine::Log::lines().size(), 1u);
    EXPECT_NE(Engine::Log::lines()[0].find("rebuilt it with the 2 values"), std::string::npos)
        << Engine::Log::lines()[0];
}

// One way to spoil a store: apply gets the bytes of a valid file and returns those to put in its
// place. Some kinds ignore the input and return unrelated content.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& validFile)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Joins the fixture's folder and helpers with a Damage parameter, so the test runs once for each
// kind of damage.
class DamagedStoreFile : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

// A valid store file of several pages, its WAL folded in.
std::string makeValidStoreFile(const fs::path& folder) {
    {
        SqlitePreferenceStore store(folder);
        PreferenceStore::Batch batch(store);
        // The keys and values alone come to 18,690 bytes, which is more than the 16,384 required
        // below. One batch saves them in a single commit.
        for (int i = 0; i < 400; ++i) store.setString("key " + std::to_string(i), std::string(40, 'v'));
        EXPECT_TRUE(batch.commit());
    }
    const std::string bytes = readFile(folder / "preferences.db");
    EXPECT_GE(bytes.size(), 4u * 4096u);
    // SQLite folds the write-ahead log into the database and deletes it when the last connection
    // closes, so the main file alone is complete.
    EXPECT_FALSE(fs::exists(folder / "preferences.db-wal"));
    return bytes;
}

TEST_P(DamagedStoreFile, IsMovedAsideWithItsCompanionsAndReplaced) {
    // The helper builds its store in this same folder, so the damaged bytes overwrite that file
    // under the name the store will open.
    const std::string damaged = GetParam().apply(makeValidStoreFile(folder.path()));
    writeFile(dbFile(), damaged);
    // Companions that do not belong to the damaged file must move along with it; left behind, they
    // would sit next to the new database.
    writeFile(withSuffix(dbFile(), "-wal"), "stale wal");
    writeFile(withSuffix(dbFile(), "-shm"), "stale shm");
    // Cleared after the valid store was built, so the single line expected below can only come
    // from opening the damaged one.
    Engine::Log::clearForTests();

    SqlitePreferenceStore store(folder.path());
    ASSERT_TRUE(store.isOpen());
    EXPECT_TRUE(store.entries().empty());
    ASSERT_TRUE(store.setString("score", "5"));
    EXPECT_EQ(store.getString("score"), "5");

    const std::vector<fs::path> moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(readFile(moved[0]) == damaged) << "the moved file is not as it was found";
    EXPECT_TRUE(readFile(withSuffix(moved[0], "-wal")) == "stale wal")
        << "the moved -wal is not as it was found";
    // The -shm is an index SQLite rebuilds on open, so only its move is checked.
    EXPECT_TRUE(fs::exists(withSuffix(moved[0], "-shm")));

    ASSERT_EQ(Engine::Log::lines().size(), 1u);
    const std::string& line = Engine::Log::lines()[0];
    EXPECT_NE(line.find("moved it to " + moved[0].string()), std::string::npos) << line;
    // The message has to stay on one line, whatever the damaged content was.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , DamagedStoreFile,
    ::testing::Values(
        Damage{"TruncatedToHalf", [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }},
        Damage{"TruncatedInsideTheFirstPage", [](const std::string& valid) { return valid.substr(0, 1000); }},
        Damage{"Zeroed", [](const std::string& valid) { return std::string(valid.size(), '\0'); }},
        Damage{"RandomBytes",
               [](const std::string& valid) {
                   // The fixed seed gives the same bytes on every run, so a failure can be
                   // repeated.
                   std::mt19937 random(7);
                   std::string bytes(valid.size(), '\0');
                   for (char& c : bytes) c = static_cast<char>(random());
                   return bytes;
               }},
        Damage{"MiddlePagesOverwritten",
               [](const std::string& valid) {
                   std::string bytes = valid;
                   // Spares the first and last 4096 bytes: in a file of 20,480 bytes, offsets 4096
                   // to 16,383 change. The SQLite header stays intact, so the damage lies deeper
                   // than a look at the file's start would show.
                   for (std::size_t i = 4096; i < bytes.size() - 4096; ++i)
                       bytes[i] = static_cast<char>(i * 31);
                   return bytes;
               }},
        Damage{"TextFile", [](const std::string&) { return std::string("score=120\nlevel=3\n"); }},
        Damage{"ForeignDatabase",
               [](const std::string&) {
                   // The folder lives only inside this lambda, so the bytes are read before it
                   // returns, and after the close has finished the file. The table has the
                   // expected name but neither a key nor a value column, so unlike the rebuilt
                   // layout there is nothing to carry over.
                   TempFolder elsewhere;
                   const fs::path file = elsewhere.path() / "other.db";
                   sqlite3* db = nullptr;
                   sqlite3_open(file.c_str(), &db);
                   sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, amount INTEGER)", nullptr, nullptr,
                                nullptr);
                   sqlite3_close(db);
                   return readFile(file);
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, RepeatedDamageInTheSameSecondKeepsEveryCopy) {
    // Each round overwrites the database that the previous store had put in place. The rounds can
    // fall within one second, so the names of the moved files must differ by more than the time,
    // or a later copy would replace an earlier one.
    for (int i = 0; i < 3; ++i) {
        writeFile(dbFile(), "garbage " + std::to_string(i));
        SqlitePreferenceStore store(folder.path());
        ASSERT_TRUE(store.isOpen());
    }
    std::vector<std::string> kept;
    for (const fs::path& file : movedAside()) kept.push_back(readFile(file));
    // Directory iteration has no fixed order, so the contents are sorted before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

}  // namespace
