// The shop through an input script and the real event routing: a swipe to
// the second page and back, and a purchase with 2500 coins.

#include "scenarios/ScenarioSession.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Writes the script into the data folder, runs the game binary on it through the shell and returns
// the dump it left there. Only dump.json is read, so a script has to dump to that name in the same
// folder; without such a file the result is a null JSON value.
nlohmann::json runScript(const scenarios::TempDataFolder& data, const std::string& script,
                         const std::string& prefs) {
    const std::string scriptFile = (data.path() / "script.txt").string();
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(scriptFile) << script;
    const std::string command = std::string(SKYLING_BINARY) +
                                " --headless --seed 1 --pref accepted_gdpr=True " + prefs + " --data-dir " +
                                data.path().string() + " --script " + scriptFile + " >" +
                                (data.path() / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, so the exit code counts only after a normal exit. A fatal
    // assertion can't be used in a function that returns a value.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(data.path() / "dump.json");
    return in ? nlohmann::json::parse(in) : nlohmann::json();
}

}  // namespace

TEST(ScriptedShop, SwipesBetweenPagesAndBuysWithTheLottery) {
    scenarios::TempDataFolder data;
    const std::string dump = (data.path() / "dump.json").string();
    const nlohmann::json state =
        runScript(data,
                  "wait 1\nexpect-scene Level1Scene\ntap home_view.onShopClick\nwait 1\n"
                  "swipe shop_view.shopScrollSnap 1\ndump " +
                      dump +
                      ".page2\n"
                      "swipe shop_view.shopScrollSnap 0\n"
                      "tap shop_view.onPage1ShopItemBuyClick\nwait 3\ndump " +
                      dump + "\n",
                  "--pref score=2500");
    ASSERT_FALSE(state.is_null());
    std::ifstream page2In(dump + ".page2");
    const nlohmann::json page2 = nlohmann::json::parse(page2In);
    EXPECT_EQ(page2["views"]["shop_view"]["widgets"]["tab2Panel"]["color"], (nlohmann::json{255, 0, 0, 255}));
    EXPECT_EQ(page2["views"]["shop_view"]["widgets"]["tab1Panel"]["color"],
              (nlohmann::json{128, 128, 128, 255}));

    // The item costs 1000, and 2500 - 1000 = 1500; the store section holds the score as text.
    EXPECT_EQ(state["store"]["score"], "1500");
    const auto owned = state["settings"]["ownedItems"];
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(state["settings"]["currentItem"], owned[1]);
    int selected = 0, unselected = 0;
    // Each comparison adds 0 or 1, so a tile with other text counts towards neither number.
    for (const auto& tile : state["shopTiles"]) {
        selected += tile == "Selected";
        unselected += tile == "Unselected";
    }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(unselected, 1);
    bool bought = false;
    for (const auto& e : state["analytics"]) bought = bought || e["name"] == "Button Click Shop Buy Item";
    EXPECT_TRUE(bought);
}
