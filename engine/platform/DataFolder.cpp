#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Engine {
namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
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
    if (!std::filesystem::is_directory(folder, ec)) {
        throw std::runtime_error("The data folder " + folder.string() + " exists but is not a folder");
    }
    return folder;
}

}  // namespace Engine
