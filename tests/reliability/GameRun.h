#pragma once

// Runs the game binary headless with raw argument bytes (no shell, so texts
// that are not valid UTF-8 reach --pref unchanged) and reads its state dump.

#include "scenarios/ScenarioSession.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace reliability {

struct GameRun {
    int exitCode = -1;
    nlohmann::json state;  // null when no dump was written
    std::string output;

    long logCount(const std::string& line) const {
        long n = 0;
        if (state.contains("log"))
            for (const auto& l : state["log"]) n += l == line;
        return n;
    }
    // Log lines that contain every one of the given pieces.
    std::vector<std::string> logWith(std::initializer_list<std::string> pieces) const {
        std::vector<std::string> found;
        if (!state.contains("log")) return found;
        for (const auto& l : state["log"]) {
            const std::string text = l.get<std::string>();
            bool all = true;
            for (const auto& p : pieces) all = all && text.find(p) != std::string::npos;
            if (all) found.push_back(text);
        }
        return found;
    }
};

// A game process started in the background, its output to `out`.
inline pid_t startProcess(std::vector<std::string> all, const std::string& out) {
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Waits for a process of startProcess; its exit status (128 + the signal
// when a signal ended it) and output.
inline GameRun waitProcess(pid_t pid, const std::string& out) {
    GameRun run;
    if (pid < 0) return run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    run.output = text.str();
    return run;
}

// The game binary with exactly these arguments (no dump read).
inline GameRun runBinary(const scenarios::TempDataFolder& data, std::vector<std::string> args) {
    const std::string out = (data.path() / "out.txt").string();
    args.insert(args.begin(), SKYLING_BINARY);
    return waitProcess(startProcess(std::move(args), out), out);
}

// The arguments of runGame before `args`.
inline std::vector<std::string> gameArguments(const scenarios::TempDataFolder& data,
                                              const std::vector<std::string>& args,
                                              const std::string& script) {
    const std::string dump = (data.path() / "dump.json").string();
    std::filesystem::remove(dump);
    std::vector<std::string> all{SKYLING_BINARY, "--headless",         "--seed",       "1",
                                 "--data-dir",   data.path().string(), "--dump-state", dump};
    if (!script.empty()) {
        const std::string file = (data.path() / "script.txt").string();
        std::ofstream(file) << script;
        all.push_back("--script");
        all.push_back(file);
    }
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

inline void readDump(const scenarios::TempDataFolder& data, GameRun& run) {
    std::ifstream in(data.path() / "dump.json");
    if (in) run.state = nlohmann::json::parse(in, nullptr, false);
}

// `args` come after --headless --seed 1 --data-dir DIR --dump-state DIR/dump.json.
inline GameRun runGame(const scenarios::TempDataFolder& data, const std::vector<std::string>& args,
                       const std::string& script = "") {
    const std::string out = (data.path() / "out.txt").string();
    GameRun run = waitProcess(startProcess(gameArguments(data, args, script), out), out);
    readDump(data, run);
    return run;
}

}  // namespace reliability
