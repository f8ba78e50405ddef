#pragma once

#include <filesystem>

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

}  // namespace Engine
