// How a run ends when it is asked to: a bad option is one clear message and
// exit 2; SIGTERM and SIGINT end a headless run with its dump and a closed
// store.

#include "reliability/GameRun.h"

#include "engine/platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using reliability::GameRun;

// Blank lines are dropped, so the newline that ends a message adds no element and one message
// compares equal to a one-element vector.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// Each case runs through runBinary, which adds no options of its own. runGame would put its own
// --dump-state before the one that the last case passes.
TEST(RunEnd, ABadOptionIsOneClearMessageAndExitTwo) {
    scenarios::TempDataFolder data;
    const std::string dir = data.path().string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--seconds", "nan"}, "skyling: --seconds nan: expected a number of seconds"},
        {{"--script", dir}, "skyling: --script " + dir + ": is a folder, not a script file"},
        {{"--content", "/nonexistent"}, "skyling: --content /nonexistent: no such folder"},
        {{"--language", "ja"},
         "skyling: --language ja: not one of the twenty language codes: bg cs da nl fr de el "
         "id it en pl pt ro ru es th tr vi zh tw"},
        {{"--frames", "3", "--dump-state", "/dev/full"},
         "skyling: cannot write the state dump to /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args{"--headless", "--data-dir", dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun run = reliability::runBinary(data, args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // startProcess sends standard output and standard error to the same file, so one extra
        // line on either stream fails this comparison.
        EXPECT_EQ(linesOf(run.output), std::vector<std::string>{c.message});
    }
}

TEST(RunEnd, SigtermAndSigintFinishTheStepWriteTheDumpAndCloseTheStore) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        scenarios::TempDataFolder data;
        const std::string out = (data.path() / "out.txt").string();
        const pid_t pid = reliability::startProcess(
            reliability::gameArguments(data, {"--bot", "--levels", "1000", "--pref", "accepted_gdpr=true"},
                                       ""),
            out);
        // startProcess returns -1 when the spawn fails, and kill with pid -1 would signal every
        // process this user may signal, so the test must stop here.
        ASSERT_GT(pid, 0);
        // Until the first level plays (its line reaches the log file).
        const auto log = data.path() / "skyling.log";
        // Polls for up to about four seconds (400 times 10 ms). A log file that does not exist yet
        // reads as empty text, and if the line never comes the signal is sent anyway.
        for (int i = 0; i < 400; ++i) {
            std::ifstream in(log);
            if (std::string(std::istreambuf_iterator<char>(in), {}).find("Loading level") !=
                std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, signal);
        GameRun run = reliability::waitProcess(pid, out);
        reliability::readDump(data, run);
        // SIGTERM gives 143 and SIGINT 130. waitProcess reports the same number for a process
        // killed outright by the signal, so the dump and the log line below are what show an
        // orderly end.
        EXPECT_EQ(run.exitCode, 128 + signal) << run.output;
        ASSERT_TRUE(run.state.is_object()) << "no dump: " << run.output;
        EXPECT_FALSE(run.logWith({"Stopped by signal " + std::to_string(signal)}).empty());
        // SQLite removes the write-ahead file when the last connection closes cleanly. This has to
        // be checked before the test opens a connection of its own below, which could create or
        // remove that file itself.
        EXPECT_FALSE(std::filesystem::exists(data.path() / "preferences.db-wal"))
            << "the store was not closed";
        Engine::SqlitePreferenceStore store(data.path());
        EXPECT_TRUE(store.isOpen());
        EXPECT_TRUE(store.hasKey("accepted_gdpr"));
    }
}
