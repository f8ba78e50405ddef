#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The engine's debug log. Every line goes to the log file in the data folder
// (rotated: the file and one older part, each at most MAX_FILE_BYTES) and to
// an in-memory window of the latest lines of this run (the state dump reads
// it); warnings and errors also go to standard error.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;
    // The in-memory window holds at least this many of the latest lines, and
    // at most twice as many.
    static constexpr size_t KEPT_LINES = 4000;

    // Adds the log file; lines logged before this call are written to it too.
    static void openFile(const std::filesystem::path& file);
    static void closeFile();
    // Standard error on or off (tests keep it quiet).
    static void setEcho(bool echo);

    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(Level level, std::string_view message);

    // The latest messages of this run, oldest first, without level prefixes.
    static const std::vector<std::string>& lines();
    // Messages of this run dropped from the front of lines().
    static size_t droppedLines();
    static size_t errorCount();
    static void clearForTests();
};

}  // namespace Engine
