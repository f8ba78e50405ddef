/*
 * Works out where the per-user data lives, creates that folder on request, and keeps a second
 * process out of it with flock. The lock lasts as long as the descriptor in DataFolderLock stays
 * open, so the lock object has to outlive all use of the folder.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Engine {
namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // The account's entry in the user database serves when HOME is unset or empty.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    throw std::runtime_error("Cannot find the data folder: HOME is not set and the user has no home folder");
}

}  // namespace

std::filesystem::path DataFolder::locate(const std::filesystem::path& dataDirOverride) {
    if (!dataDirOverride.empty()) return std::filesystem::absolute(dataDirOverride);
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / APP_FOLDER_NAME;
    }
    return homeFolder() / ".local" / "share" / APP_FOLDER_NAME;
}

std::filesystem::path DataFolder::resolve(const std::filesystem::path& dataDirOverride) {
    const std::filesystem::path folder = locate(dataDirOverride);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw std::runtime_error("Cannot create the data folder " + folder.string() + ": " + ec.message());
    }
    // Catches a path that exists as something other than a folder, should the creation above
    // report no error for it.
    if (!std::filesystem::is_directory(folder, ec)) {
        throw std::runtime_error("The data folder " + folder.string() + " exists but is not a folder");
    }
    return folder;
}

DataFolderLock::~DataFolderLock() {
    release();
}

bool DataFolderLock::acquire(const std::filesystem::path& folder, std::string& why) {
    // Lets go of the old descriptor first. flock ties a lock to each open, so taking the same
    // folder again while still holding it would be refused by this object's own lock.
    release();
    // O_CLOEXEC keeps the descriptor out of programs started with exec; an inherited copy would
    // hold the lock after this process had ended.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return true;  // the store and the log say what is wrong with the folder
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    const int error = errno;
    if (error != EWOULDBLOCK) return true;  // no locks here (some network file systems)
    release();
    why = "the data folder " + folder.string() +
          " is in use by another Skyling process; one game at a time may " +
          "play on a data folder (--data-dir chooses another)";
    return false;
}

void DataFolderLock::release() {
    // Closing the descriptor drops the lock. With fd_ back at -1 a further call does nothing, so
    // the destructor may follow an explicit release.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace Engine
