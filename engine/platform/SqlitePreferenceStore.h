#pragma once

#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The preference store on disk: one SQLite table of key -> text in
// preferences.db in the data folder (WAL journal, synchronous=NORMAL, so a
// committed write survives the process being killed).
//
// A file that SQLite cannot read as a database is moved aside, with its -wal
// and -shm files, as preferences.db.corrupt-<UTC time>, and a new store is
// started; the log says where the old file went.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr std::string_view FILE_NAME = "preferences.db";

    explicit SqlitePreferenceStore(const std::filesystem::path& dataFolder);
    ~SqlitePreferenceStore() override;

    const std::filesystem::path& file() const;
    // False when no database could be opened (the log says why): reads then
    // find nothing and every write fails with an error in the log.
    bool isOpen() const;
    // Open, but only for reading.
    bool isReadOnly() const;
    const std::string& unsavable() const override;

protected:
    std::optional<std::string> readValue(std::string_view key) const override;
    bool writeValue(std::string_view key, std::string_view value) override;
    std::map<std::string, std::string> readAll() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    void rollbackTransaction() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
