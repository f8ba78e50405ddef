/*
 * Keeps the current context's log and sends messages to a list in memory, the terminal and a file.
 * The info(), warning() and error() calls all go through write(), which stores the line first and
 * then passes it on. The state sits in a context slot and is made on first use, so a new context
 * starts with no lines, no file and the echo on. openFile() may come after the first messages,
 * since it copies the lines kept so far into the file.
 */
#include "engine/core/Log.h"

#include "engine/core/Context.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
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
        console =
            std::make_shared<spdlog::logger>("skyling", std::make_shared<spdlog::sinks::stderr_sink_st>());
        console->set_pattern("%v");
    }
};

// The current context's log. Without a context (before one is made or
// after the last goes) lines only reach standard error.
LogState* state() {
    return Context::exists() ? &Context::current().get<LogState>() : nullptr;
}

spdlog::level::level_enum toSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return spdlog::level::warn;
        case Log::Level::Error:
            return spdlog::level::err;
        default:
            return spdlog::level::info;
    }
}

const char* prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

// A failure to open is reported on the console and leaves the log without a file, even if another
// one was open before.
void Log::openFile(const std::filesystem::path& file) {
    if (!state()) return;
    auto& s = *state();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    try {
        // The file and one older part: a long life of runs stays bounded.
        auto sink =
            std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), Log::MAX_FILE_BYTES, 1);
        s.file = std::make_shared<spdlog::logger>("skyling-file", sink);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Info is the lowest level written here, so each line is flushed at once and survives a
        // run that ends abruptly.
        s.file->flush_on(spdlog::level::info);
        s.file->log(spdlog::level::info, "---- new run ----");
        // The list holds no levels, so earlier warnings and errors appear in the file as info.
        for (const auto& line : s.lines) s.file->log(spdlog::level::info, line);
    } catch (const spdlog::spdlog_ex& e) {
        s.file.reset();
        s.console->error(std::string("error: cannot open log file ") + file.string() + ": " + e.what());
    }
}

void Log::closeFile() {
    if (LogState* s = state()) s->file.reset();
}

void Log::setEcho(bool echo) {
    if (LogState* s = state()) s->echo = echo;
}

void Log::info(std::string_view message) {
    write(Level::Info, message);
}
void Log::warning(std::string_view message) {
    write(Level::Warning, message);
}
void Log::error(std::string_view message) {
    write(Level::Error, message);
}

void Log::write(Level level, std::string_view message) {
    if (!state()) {
        // The length is passed along because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
        return;
    }
    auto& s = *state();
    // Trimmed by halves: bounded, and each line is moved about once.
    if (s.lines.size() >= 2 * KEPT_LINES) {
        // If KEPT_LINES were 100, a call that finds 200 lines would drop the oldest 100 and then
        // add its own, leaving 101.
        const size_t drop = s.lines.size() - KEPT_LINES;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
        s.dropped += drop;
    }
    s.lines.emplace_back(message);
    if (level == Level::Error) ++s.errors;
    // The terminal is for what needs a look; the file keeps everything.
    if (s.echo && level != Level::Info) s.console->log(toSpd(level), "{}{}", prefix(level), message);
    // Passed as an argument and not as the format, so braces in a message are printed as they
    // stand.
    if (s.file) s.file->log(toSpd(level), "{}", message);
}

// The reference is to the live list, which the next write() may change.
const std::vector<std::string>& Log::lines() {
    static const std::vector<std::string> none;
    return state() ? state()->lines : none;
}

// Added to lines().size(), this gives the number of lines written since the start or the last
// clear.
size_t Log::droppedLines() {
    return state() ? state()->dropped : 0;
}

// Errors still count after their lines have been trimmed away.
size_t Log::errorCount() {
    return state() ? state()->errors : 0;
}

void Log::clearForTests() {
    if (LogState* s = state()) {
        s->lines.clear();
        s->dropped = 0;
        s->errors = 0;
    }
}

}  // namespace Engine
