#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// The per-user folder for the preference store, the log and analytics.jsonl.
class DataFolder {
public:
    static constexpr const char* APP_FOLDER_NAME = "skyling";

    // The folder, without touching the disk: dataDirOverride (--data-dir)
    // when not empty, else $XDG_DATA_HOME/skyling when that is an absolute
    // path, else ~/.local/share/skyling. Throws std::runtime_error when no
    // home folder can be found.
    static std::filesystem::path locate(const std::filesystem::path& dataDirOverride = {});

    // locate(), then create the folder (and its parents) if missing. Throws
    // std::runtime_error naming the folder and the reason when it cannot be
    // created or is not a folder.
    static std::filesystem::path resolve(const std::filesystem::path& dataDirOverride = {});
};

// One game at a time per data folder: two would each save over the other's
// progress. An advisory lock on the folder itself, so that it needs no file
// and works on a read-only folder; the system drops it when the process
// ends, however it ends.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False, with `why`, when another process holds the folder. Where the
    // system offers no lock the folder is taken unlocked (true).
    bool acquire(const std::filesystem::path& folder, std::string& why);
    void release();

private:
    int fd_ = -1;
};

}  // namespace Engine
