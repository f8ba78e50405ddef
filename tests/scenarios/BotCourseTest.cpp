// The bot plays the fifteen levels twice in a row from a first start:
// consent, every level through real scene loads, the claims, the rating
// prompts answered "later".

#include "scenarios/ScenarioSession.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <string>

TEST(BotCourse, PlaysTheFifteenLevelsTwiceAndKeepsItsCoins) {
    scenarios::TempDataFolder data;
    const std::string dump = (data.path() / "dump.json").string();
    const std::string command = std::string(SKYLING_BINARY) +
                                " --headless --bot --levels 30 --seed 4 --data-dir " + data.path().string() +
                                " --dump-state " + dump + " >" + (data.path() / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    const auto& bot = state["bot"];
    ASSERT_EQ(bot.size(), 30u);
    int coins = 0;
    for (size_t i = 0; i < bot.size(); ++i) {
        EXPECT_EQ(bot[i]["scene"], "Level" + std::to_string(i % 15 + 1) + "Scene") << i;
        EXPECT_EQ(bot[i]["levelDisplay"], static_cast<int>(i) + 1);
        EXPECT_EQ(bot[i]["result"], "completed") << i;
        // The rating prompt comes after levels 5 and 15 of each cycle, until rated.
        const int level = static_cast<int>(i % 15) + 1;
        EXPECT_EQ(bot[i]["askedToRate"], level == 5 || level == 15) << i;
        coins += bot[i]["coins"].get<int>();
    }
    EXPECT_EQ(state["store"]["score"], std::to_string(coins));
    EXPECT_EQ(state["store"]["level_display"], "31");
    EXPECT_EQ(state["store"]["level"], "1");
    EXPECT_EQ(state["store"]["accepted_gdpr"], "True");
    EXPECT_EQ(state["trackingRequests"], 1);
}
