/*
 * Checks the log at two levels: two tests call Engine::Log directly and read back its lines,
 * counters and files, and the third runs the game and compares its terminal output with the file
 * it wrote. The log is shared by the whole process, so the direct tests clear it before writing,
 * or lines from earlier tests would upset their counts.
 */
#include "engine/core/Log.h"
#include "reliability/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Matches do not overlap, as each search resumes behind the last one: "aa" is found once in "aaa".
// piece must not be empty, or the search would never move on.
long count(const std::string& text, const std::string& piece) {
    long n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

}  // namespace

TEST(Log, KeepsEveryLineAndCountsErrors) {
    Engine::Log::clearForTests();
    Engine::Log::info("first");
    Engine::Log::error("second");
    ASSERT_EQ(Engine::Log::lines().size(), 2u);
    EXPECT_EQ(Engine::Log::lines()[1], "second");
    EXPECT_EQ(Engine::Log::errorCount(), 1u);
}

// A long session: memory keeps a window of the latest lines, the file is
// rotated into itself and one older part.
TEST(Log, AStreamOfLinesStaysBoundedInMemoryAndOnDisk) {
    Engine::Log::setEcho(false);
    Engine::Log::clearForTests();
    scenarios::TempDataFolder data;
    const auto file = data.path() / "skyling.log";
    Engine::Log::openFile(file);
    const std::string padding(200, '.');
    const size_t total = 5 * Engine::Log::KEPT_LINES + 17;
    for (size_t i = 0; i < total; ++i) Engine::Log::info("line " + std::to_string(i) + " " + padding);
    // Closed before the files are measured, so that what is on disk is final.
    Engine::Log::closeFile();

    const auto& lines = Engine::Log::lines();
    // The window may grow to just under twice KEPT_LINES, which leaves room for dropping lines in
    // batches; together with the dropped count it must still account for each line written.
    EXPECT_GE(lines.size(), Engine::Log::KEPT_LINES);
    EXPECT_LT(lines.size(), 2 * Engine::Log::KEPT_LINES);
    EXPECT_EQ(lines.size() + Engine::Log::droppedLines(), total);
    EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1) + " " + padding);

    EXPECT_LE(std::filesystem::file_size(file), Engine::Log::MAX_FILE_BYTES);
    EXPECT_NE(fileText(file).find("line " + std::to_string(total - 1) + " "), std::string::npos);
    const auto older = data.path() / "skyling.1.log";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(older), Engine::Log::MAX_FILE_BYTES);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "skyling.2.log"));
    Engine::Log::clearForTests();
}

// The terminal shows what needs a look and the bot's lines, once; the file
// keeps everything.
TEST(Log, TheTerminalShowsWarningsErrorsAndTheBotsLinesOnce) {
    scenarios::TempDataFolder data;
    const auto run = reliability::runGame(data, {"--bot", "--levels", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Exactly one, so a bot line that reached the terminal by two routes would fail here.
    EXPECT_EQ(count(run.output, "bot: Level1Scene (level 1): "), 1) << run.output;
    for (const char* quiet : {"Seed: ", "Loading level 1", "Tracking authorization"})
        EXPECT_EQ(count(run.output, quiet), 0) << quiet << " in\n" << run.output;
    const std::string file = fileText(data.path() / "skyling.log");
    for (const char* kept : {"Seed: ", "Loading level 1", "Tracking authorization", "bot: Level1Scene"})
        EXPECT_NE(file.find(kept), std::string::npos) << kept;
}
