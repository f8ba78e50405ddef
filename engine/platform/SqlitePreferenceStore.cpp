/*
 * Keeps preferences in one SQLite table and serves reads and writes through statements prepared
 * once at opening. The constructor settles the mode for the run: read-write, if need be on a new
 * database after an unreadable file was moved aside; read-only when the file cannot be opened for
 * writing; or no connection at all. What prevents saving is kept in unsavable, which later writes
 * and batches report as their failure. Each use of a cached statement ends with a reset, and a
 * failed opening closes the connection, so the next attempt starts from null handles.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/PrintableText.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

namespace Engine {
namespace {

// Long enough to ride out another process's checkpoint, short enough not to
// freeze a frame for long when another instance holds the database.
constexpr int BUSY_TIMEOUT_MS = 250;

// Steers the constructor after an opening: Unreadable makes it move the file aside, while Failed
// leaves the file in place and leads to a read-only attempt.
enum class OpenResult { Ok, Unreadable, Failed };

OpenResult classify(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xFF is 11, SQLITE_CORRUPT. Other errors, such as a busy database, count as Failed, so
    // they do not get the file moved.
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenResult::Unreadable
                                                                 : OpenResult::Failed;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// The file as an SQLite URI: characters that mean something in a URI are
// escaped.
std::string fileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        // The slash stays as it is, so the path keeps its shape; a space becomes %20.
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7F) {
            static constexpr char HEX[] = "0123456789ABCDEF";
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0x0F];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// sqlite3_bind_text with a null pointer binds NULL, so an empty view must
// still point somewhere.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The text must stay alive
    // until the bindings are cleared, which StatementUse does before the calling method returns.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. Using the count keeps zero bytes inside a value; SQL NULL becomes the empty
    // text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Resets a cached statement when the use of it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // A statement left in mid-step would keep its read transaction open. The result of the
        // reset is ignored: it repeats the error of the last step, which the caller has already
        // seen.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

}  // namespace

// Owns the connection and the statements prepared on it. In read-only mode just select and
// selectAll are prepared and the others stay null, so writing methods must check the mode before
// they touch a statement.
struct SqlitePreferenceStore::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    bool readOnly = false;
    std::string unsavable;  // why nothing will be saved in this run
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Impl() { close(); }

    std::string message() const { return db ? sqlite3_errmsg(db) : "no database"; }

    std::string where() const { return file.string(); }

    void close() {
        // Statements go first, since sqlite3_close_v2 keeps a connection alive while any of its
        // statements remain. Null handles are accepted throughout, so closing twice, after a
        // failure and again in the destructor, does no harm.
        finalizeStatements();
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Runs a statement that yields at most one text; rc is the first failure.
    int execute(const char* sql, std::string* firstText = nullptr) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                if (firstText && firstText->empty()) *firstText = columnText(statement, 0);
            }
            // Callers get one success value to test, whether or not the statement yielded rows.
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc;
    }

    int prepare(const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    }

    OpenResult open(std::string& why) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually provides a handle even when opening fails, and the detailed message
            // lives in it, so it is read before close().
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            close();
            return classify(rc);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        // Until the file has passed the checks, closing must not fold the
        // -wal into it (or truncate the -wal): both are kept as found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Comes before the journal mode and the table creation, which can write to the file. A
        // new, empty file passes.
        if ((rc = checkPages(why)) != SQLITE_OK) return failed(rc, why);

        std::string mode;
        if ((rc = execute("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failed(rc, why);
        // SQLite answers with the mode now in force, and a refused change need not be an error.
        // The store goes on in the other mode.
        if (mode != "wal") {
            Log::warning("Preference store " + where() + " runs in journal mode \"" + mode + "\", not WAL");
        }
        if ((rc = execute("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failed(rc, why);
        rc = execute(
            "CREATE TABLE IF NOT EXISTS preferences ("
            "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
        if (rc != SQLITE_OK) return failed(rc, why);

        // CREATE TABLE IF NOT EXISTS accepts any existing table of that name, so another layout
        // first shows here: a missing column, or a key without a unique constraint for ON
        // CONFLICT, makes preparing fail with SQLITE_ERROR.
        if ((rc = prepareAll()) != SQLITE_OK && (rc & 0xFF) == SQLITE_ERROR) {
            // A "preferences" table of another layout: keep what can be read
            // of it. One without key and value columns is not ours at all.
            finalizeStatements();
            if ((rc = rebuildTable()) != SQLITE_OK) return failed(rc, why, OpenResult::Unreadable);
            rc = prepareAll();
        }
        // SQLITE_ERROR now means the table does not fit even after the rebuild. It is named
        // Unreadable here because classify() would call it Failed.
        if (rc != SQLITE_OK)
            return failed(rc, why, (rc & 0xFF) == SQLITE_ERROR ? OpenResult::Unreadable : classify(rc));
        // The file has passed, so closing may again fold the -wal into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenResult::Ok;
    }

    // For a store that cannot be written: reads what it holds and changes
    // nothing on disk. Without room for its journal index, the file is read
    // as it stands (immutable).
    bool openReadOnly(std::string& why) {
        // The ordinary read-only opening is tried first. With immutable, SQLite takes no locks and
        // does not look for changes by other processes, so it is the last resort.
        for (const bool immutable : {false, true}) {
            const std::string uri = fileUri(file) + (immutable ? "?immutable=1" : "");
            int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_extended_result_codes(db, 1);
                sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
                if ((rc = checkPages(why)) == SQLITE_OK &&
                    (rc = prepare("SELECT value FROM preferences WHERE key = ?1", &select)) == SQLITE_OK &&
                    (rc = prepare("SELECT key, value FROM preferences ORDER BY key", &selectAll)) ==
                        SQLITE_OK) {
                    readOnly = true;
                    return true;
                }
            }
            // Also finalizes select when only selectAll could not be prepared, so the second pass
            // starts from null handles.
            failed(rc, why);
        }
        return false;
    }

    // Reads every page, so damage shows now rather than in the middle of a game.
    int checkPages(std::string& why) {
        std::string check;
        const int rc = execute("PRAGMA quick_check(1)", &check);
        // Damage is reported as a row of text while the call itself succeeds. Any text but "ok" is
        // therefore turned into SQLITE_CORRUPT, which classify() maps to Unreadable.
        if (rc != SQLITE_OK || check == "ok") return rc;
        std::replace(check.begin(), check.end(), '\n', ' ');  // one log line
        why = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }

    // Closes the connection after a failure; `why` keeps an integrity
    // report, else gets SQLite's message.
    OpenResult failed(int code, std::string& why, std::optional<OpenResult> result = std::nullopt) {
        // The prefix must match the one checkPages() writes. Without this test the report would be
        // replaced by the connection's message, which knows of no error after a check that ran
        // through.
        if (why.rfind("integrity check: ", 0) != 0) {
            why = db ? sqlite3_errmsg(db) : "";
            // After a successful ROLLBACK, as in rebuildTable(), the connection no longer holds
            // the original error, so the text comes from the code instead.
            if (why.empty() || why == "not an error") why = sqlite3_errstr(code);
        }
        close();
        return result.value_or(classify(code));
    }

    int prepareAll() {
        // Preparing stops at the first failure and leaves the earlier statements in place for the
        // caller to finalize. BEGIN IMMEDIATE takes the write lock at once, so a competing writer
        // shows when the batch starts and not at its first write.
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {"SELECT value FROM preferences WHERE key = ?1", &select},
            {"INSERT INTO preferences (key, value) VALUES (?1, ?2) "
             "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
             &upsert},
            {"SELECT key, value FROM preferences ORDER BY key", &selectAll},
            {"BEGIN IMMEDIATE", &begin},
            {"COMMIT", &commit},
            {"ROLLBACK", &rollback},
        };
        for (const auto& [sql, statement] : statements) {
            if (const int rc = prepare(sql, statement); rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    void finalizeStatements() {
        for (sqlite3_stmt** statement : {&select, &upsert, &selectAll, &begin, &commit, &rollback}) {
            // Finalizing null does nothing, and nulling each pointer afterwards lets open() and
            // close() both call this without freeing a statement twice.
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
    }

    // Copies the readable keys and values into a table of our layout, in one
    // transaction (of a key stored twice, the later row wins).
    int rebuildTable() {
        int rc = execute("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        // The old table is dropped only after the copy succeeded. The casts turn a stored number 5
        // into the text "5", so the keys 5 and "5" become one; rows with a NULL key or value are
        // left out.
        const char* steps[] = {
            "CREATE TABLE preferences_rebuilt (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT "
            "ROWID",
            "INSERT OR REPLACE INTO preferences_rebuilt (key, value) SELECT CAST(key AS TEXT), CAST(value AS "
            "TEXT) "
            "FROM preferences WHERE key IS NOT NULL AND value IS NOT NULL",
            "DROP TABLE preferences",
            "ALTER TABLE preferences_rebuilt RENAME TO preferences",
        };
        for (const char* sql : steps) {
            if ((rc = execute(sql)) != SQLITE_OK) {
                // The result of the rollback is ignored so that rc still names the step that
                // failed.
                execute("ROLLBACK");
                return rc;
            }
        }
        std::string kept;
        // The count serves the log line only, so a failure here does not stop the commit.
        execute("SELECT count(*) FROM preferences", &kept);
        if ((rc = execute("COMMIT")) != SQLITE_OK) {
            execute("ROLLBACK");
            return rc;
        }
        Log::warning("Preference store " + where() +
                     " held its preferences in a table of another layout; rebuilt it with the " + kept +
                     " values it held");
        return SQLITE_OK;
    }

    // Renames the file and its -wal/-shm companions to the same free
    // "<file>.corrupt-<stamp>" name. The companions go first: a stale -wal
    // left beside a new database would be replayed into it.
    bool moveAside(std::filesystem::path& movedTo, std::string& why) {
        const std::string base = corruptSuffix();
        std::error_code ec;
        for (int attempt = 1;; ++attempt) {
            // The first try uses the bare stamp, later ones add "-2", "-3" and so on, until the
            // names for the file and both companions are all free.
            movedTo = withSuffix(file, attempt == 1 ? base : base + "-" + std::to_string(attempt));
            if (!std::filesystem::exists(movedTo, ec) &&
                !std::filesystem::exists(withSuffix(movedTo, "-wal"), ec) &&
                !std::filesystem::exists(withSuffix(movedTo, "-shm"), ec)) {
                break;
            }
        }
        for (std::string_view companion : {"-wal", "-shm"}) {
            const std::filesystem::path from = withSuffix(file, companion);
            if (!std::filesystem::exists(from, ec)) continue;
            std::filesystem::rename(from, withSuffix(movedTo, companion), ec);
            if (ec) {
                why = "cannot rename " + from.string() + ": " + ec.message();
                return false;
            }
        }
        std::filesystem::rename(file, movedTo, ec);
        if (ec) {
            why = "cannot rename " + file.string() + ": " + ec.message();
            return false;
        }
        return true;
    }

    void rollbackIfOpen() {
        // Autocommit is on when no transaction is open. SQLite ends a transaction by itself after
        // some errors, such as a full disk, and a ROLLBACK would then fail.
        if (!db || sqlite3_get_autocommit(db)) return;
        StatementUse use(rollback);
        if (sqlite3_step(rollback) != SQLITE_DONE) {
            Log::error("Cannot roll back a preference batch in " + where() + ": " + message());
        }
    }
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& dataFolder)
    : impl_(std::make_unique<Impl>()) {
    impl_->file = dataFolder / FILE_NAME;
    std::string why;
    OpenResult result = impl_->open(why);
    if (result == OpenResult::Unreadable) {
        std::filesystem::path movedTo;
        std::string moveWhy;
        // The opening has already closed the connection, so after this return reads find nothing
        // and writes fail with the reason stored here.
        if (!impl_->moveAside(movedTo, moveWhy)) {
            impl_->unsavable = "the preference store " + impl_->where() + " could not be read (" + why +
                               ") nor moved aside (" + moveWhy + ")";
            Log::error("Preference store " + impl_->where() + " could not be read (" + why +
                       ") nor moved aside (" + moveWhy + "); settings will not be saved in this run");
            return;
        }
        Log::warning("Preference store " + impl_->where() + " could not be read (" + why + "); moved it to " +
                     movedTo.string() + " and started a new one");
        // An old integrity report left in why would be kept by failed() and hide the cause of a
        // second failure.
        why.clear();
        result = impl_->open(why);
    }
    if (result == OpenResult::Ok) return;
    std::string readWhy;
    // Tried for Failed only, not for a file found unreadable. It gets its own reason string, so
    // that why still tells what prevented writing.
    if (result == OpenResult::Failed && impl_->openReadOnly(readWhy)) {
        impl_->unsavable = "the preference store " + impl_->where() + " cannot be written (" + why + ")";
        Log::warning("Preference store " + impl_->where() + " cannot be written (" + why +
                     "); playing with what it holds, settings will not be saved in this run");
        return;
    }
    impl_->unsavable = "the preference store " + impl_->where() + " cannot be opened (" + why + ")";
    Log::error("Cannot open the preference store " + impl_->where() + ": " + why +
               "; settings will not be saved in this run");
}

// Defaulted here because unique_ptr needs the complete Impl to destroy it; the connection is
// closed by Impl's destructor.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

const std::filesystem::path& SqlitePreferenceStore::file() const {
    return impl_->file;
}

bool SqlitePreferenceStore::isOpen() const {
    return impl_->db != nullptr;
}

bool SqlitePreferenceStore::isReadOnly() const {
    return impl_->db && impl_->readOnly;
}

const std::string& SqlitePreferenceStore::unsavable() const {
    return impl_->unsavable;
}

std::optional<std::string> SqlitePreferenceStore::readValue(std::string_view key) const {
    if (!impl_->db) return std::nullopt;
    sqlite3_stmt* statement = impl_->select;
    StatementUse use(statement);
    int rc = bindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    // The text is copied into the result before StatementUse resets the statement, which would
    // invalidate SQLite's pointer.
    if (rc == SQLITE_ROW) return columnText(statement, 0);
    // SQLITE_DONE without a row is simply a missing key and is not logged.
    if (rc != SQLITE_DONE) {
        Log::error("Cannot read preference \"" + printableText(key) + "\" from " + impl_->where() + ": " +
                   impl_->message());
    }
    return std::nullopt;
}

bool SqlitePreferenceStore::writeValue(std::string_view key, std::string_view value) {
    // Checked before the upsert statement is used, which is null in this mode.
    if (impl_->readOnly) {
        reportFailure(impl_->unsavable);  // said once when it was opened
        return false;
    }
    if (!impl_->db) {
        reportFailure(impl_->unsavable);
        Log::error("Preference \"" + printableText(key) + "\" not saved: the preference store " +
                   impl_->where() + " is not open");
        return false;
    }
    sqlite3_stmt* statement = impl_->upsert;
    StatementUse use(statement);
    int rc = bindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = bindText(statement, 2, value);
    // Outside a batch this step is a transaction of its own, so SQLITE_DONE means it has been
    // committed. A failed bind skips the step and also ends in the error branch, since its code is
    // not SQLITE_DONE.
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        reportFailure(impl_->message());
        Log::error("Preference \"" + printableText(key) + "\" not saved to " + impl_->where() + ": " +
                   impl_->message());
        return false;
    }
    return true;
}

std::map<std::string, std::string> SqlitePreferenceStore::readAll() const {
    std::map<std::string, std::string> all;
    if (!impl_->db) return all;
    sqlite3_stmt* statement = impl_->selectAll;
    StatementUse use(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        all.emplace(columnText(statement, 0), columnText(statement, 1));
    }
    // After an error partway, the rows read so far are still returned.
    if (rc != SQLITE_DONE) {
        Log::error("Cannot list the preferences in " + impl_->where() + ": " + impl_->message());
    }
    return all;
}

bool SqlitePreferenceStore::beginTransaction() {
    // The begin statement is null in both cases, so no step is attempted.
    if (!impl_->db || impl_->readOnly) {
        reportFailure(impl_->unsavable);
        return false;
    }
    StatementUse use(impl_->begin);
    if (sqlite3_step(impl_->begin) != SQLITE_DONE) {
        reportFailure(impl_->message());
        Log::error("Cannot start a preference batch in " + impl_->where() + ": " + impl_->message());
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::commitTransaction() {
    {
        // The inner scope resets the commit statement before the rollback runs. The message is
        // read inside it, while the failed commit is still the connection's last error.
        StatementUse use(impl_->commit);
        if (sqlite3_step(impl_->commit) == SQLITE_DONE) return true;
        reportFailure(impl_->message());
        Log::error("Preference batch not saved to " + impl_->where() + ": " + impl_->message());
    }
    // A COMMIT that fails because the database is busy leaves the transaction open, and the next
    // BEGIN would then fail inside it.
    impl_->rollbackIfOpen();
    return false;
}

void SqlitePreferenceStore::rollbackTransaction() {
    // A failed write may already have ended the transaction, so this goes through the autocommit
    // check as well.
    impl_->rollbackIfOpen();
}

}  // namespace Engine
