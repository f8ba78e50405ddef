#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The engine's debug log: standard error, a log file in the data folder, and
// an in-memory copy of every line of this run (the state dump reads it).
class Log {
public:
    enum class Level { Info, Warning, Error };

    // Adds the log file; lines logged before this call are written to it too.
    static void openFile(const std::filesystem::path& file);
    static void closeFile();
    // Standard error on or off (tests keep it quiet).
    static void setEcho(bool echo);

    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(Level level, std::string_view message);

    // Every message of this run, oldest first, without level prefixes.
    static const std::vector<std::string>& lines();
    static size_t errorCount();
    static void clearForTests();
};

}  // namespace Engine
