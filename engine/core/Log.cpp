#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace Engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<std::string> lines;
    size_t dropped = 0;
    size_t errors = 0;
    bool echo = true;

    LogState() {
        console = std::make_shared<spdlog::logger>("skyling", std::make_shared<spdlog::sinks::stderr_sink_st>());
        console->set_pattern("%v");
    }
};

LogState& state() {
    static LogState s;
    return s;
}

spdlog::level::level_enum toSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return spdlog::level::warn;
        case Log::Level::Error: return spdlog::level::err;
        default: return spdlog::level::info;
    }
}

const char* prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Log::openFile(const std::filesystem::path& file) {
    auto& s = state();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    try {
        // The file and one older part: a long life of runs stays bounded.
        auto sink =
            std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), Log::MAX_FILE_BYTES, 1);
        s.file = std::make_shared<spdlog::logger>("skyling-file", sink);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.file->flush_on(spdlog::level::info);
        s.file->log(spdlog::level::info, "---- new run ----");
        for (const auto& line : s.lines) s.file->log(spdlog::level::info, line);
    } catch (const spdlog::spdlog_ex& e) {
        s.file.reset();
        s.console->error(std::string("error: cannot open log file ") + file.string() + ": " + e.what());
    }
}

void Log::closeFile() { state().file.reset(); }

void Log::setEcho(bool echo) { state().echo = echo; }

void Log::info(std::string_view message) { write(Level::Info, message); }
void Log::warning(std::string_view message) { write(Level::Warning, message); }
void Log::error(std::string_view message) { write(Level::Error, message); }

void Log::write(Level level, std::string_view message) {
    auto& s = state();
    // Trimmed by halves: bounded, and each line is moved about once.
    if (s.lines.size() >= 2 * KEPT_LINES) {
        const size_t drop = s.lines.size() - KEPT_LINES;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
        s.dropped += drop;
    }
    s.lines.emplace_back(message);
    if (level == Level::Error) ++s.errors;
    // The terminal is for what needs a look; the file keeps everything.
    if (s.echo && level != Level::Info) s.console->log(toSpd(level), "{}{}", prefix(level), message);
    if (s.file) s.file->log(toSpd(level), "{}", message);
}

const std::vector<std::string>& Log::lines() { return state().lines; }

size_t Log::droppedLines() {
    return state().dropped;
}

size_t Log::errorCount() { return state().errors; }

void Log::clearForTests() {
    state().lines.clear();
    state().dropped = 0;
    state().errors = 0;
}

}  // namespace Engine
