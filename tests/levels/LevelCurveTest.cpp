// The difficulty curve, checked with the human-like player over a few seeds
// (scripts/level-table measures it over twenty and writes content/LEVELS.md).
#include "LevelRun.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr std::array<uint64_t, 3> SEEDS = {1, 2, 3};

// A run that gives no result counts as not completed, because the empty optional ends the
// condition before the result is read.
bool completes(int level, uint64_t seed, const HumanPlay& human) {
    levels::LevelRun run(level, seed, human);
    const auto result = run.play(true);
    return result && result->result == "completed";
}

TEST(LevelCurve, ACarefulPlayerCompletesEveryLevelMostOfTheTime) {
    const HumanPlay careful{200.0, 0.2, 0.0};
    for (int n = 1; n <= levels::LEVEL_COUNT; ++n) {
        int done = 0;
        for (uint64_t seed : SEEDS) done += completes(n, seed, careful) ? 1 : 0;
        // With three seeds, a level may lose one run and still pass.
        EXPECT_GE(done, 2) << levels::sceneName(n) << ": completed " << done << " of " << SEEDS.size()
                           << " at 200 ms, sigma 0.2";
    }
}

TEST(LevelCurve, TheFirstLevelsAreGentleAndEachGroupOfFiveIsHarder) {
    const HumanPlay sloppy{300.0, 0.3, 0.0};
    std::array<int, 3> groupDone{};
    std::string firstLost;
    for (int n = 1; n <= levels::LEVEL_COUNT; ++n)
        for (uint64_t seed : SEEDS) {
            const bool done = completes(n, seed, sloppy);
            // Levels 1 to 5 go to group 0, 6 to 10 to group 1 and 11 to 15 to group 2. A sixteenth
            // level would index past the array, so it needs another group.
            groupDone[static_cast<size_t>((n - 1) / 5)] += done ? 1 : 0;
            if (n <= 3 && !done) firstLost += " " + levels::sceneName(n) + " seed " + std::to_string(seed);
        }
    EXPECT_TRUE(firstLost.empty()) << "levels 1 to 3 teach; lost at 300 ms, sigma 0.3:" << firstLost;
    // A harder group completes fewer runs, out of 15 for five levels and three seeds. A tie fails.
    EXPECT_GT(groupDone[0], groupDone[1]) << "levels 6-10 are harder than 1-5";
    EXPECT_GT(groupDone[1], groupDone[2]) << "levels 11-15 are harder than 6-10";
}

}  // namespace
