// The autoplay bot plays Level1Scene through the real runner binary.

#include "scenarios/ScenarioSession.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <string>

// Each pass runs the binary as a child process with its own seed and data folder, then judges it
// by the exit status and the JSON state it dumped. The folder goes at the end of the pass, so no
// saved progress reaches the next seed. A failed ASSERT ends the whole test and the later seeds
// are not tried, while a failed EXPECT lets them run.
TEST(BotScenario, CompletesLevel1WithSeedsOneToTen) {
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        scenarios::TempDataFolder data;
        const std::string dump = (data.path() / "dump.json").string();
        const std::string command = std::string(SKYLING_BINARY) +
                                    " --headless --scene Level1Scene --bot --seed " + std::to_string(seed) +
                                    " --data-dir " + data.path().string() + " --dump-state " + dump + " >" +
                                    (data.path() / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code itself, so WEXITSTATUS means
        // something only once WIFEXITED holds.
        ASSERT_TRUE(WIFEXITED(status)) << command;
        ASSERT_EQ(WEXITSTATUS(status), 0) << command;

        std::ifstream in(dump);
        ASSERT_TRUE(in) << "no state dump";
        const nlohmann::json state = nlohmann::json::parse(in);
        EXPECT_EQ(state["seed"], seed);
        ASSERT_EQ(state["bot"].size(), 1u);
        const auto& result = state["bot"][0];
        EXPECT_EQ(result["scene"], "Level1Scene");
        EXPECT_EQ(result["result"], "completed");
        EXPECT_GE(result["multiplier"].get<int>(), 1);
        EXPECT_EQ(result["coins"], result["gems"].get<int>() * result["multiplier"].get<int>());
        // The run ends once the next level has loaded: the claim was paid and saved.
        EXPECT_EQ(state["scene"], "Level2Scene");
        EXPECT_EQ(state["levelState"], "LevelLoaded");
        EXPECT_EQ(state["store"]["level"], "2");
        // The store keeps numbers as text, and with a fresh folder the score is this one run's
        // coins alone.
        EXPECT_EQ(state["store"]["score"], std::to_string(result["coins"].get<int>()));
        // Every step after the warm-up was timed.
        const auto& steps = state["stepTimes"];
        ASSERT_TRUE(steps.is_object());
        EXPECT_EQ(steps["count"].get<int>(), state["frame"].get<int>() - steps["after"].get<int>());
        EXPECT_GT(steps["medianMicros"].get<double>(), 0.0);
    }
}
