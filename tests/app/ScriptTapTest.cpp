// A script's tap on a control that is not shown fails instead of pressing
// whatever lies beneath it.

#include "reliability/GameRun.h"

#include <gtest/gtest.h>

TEST(ScriptTap, AControlThatIsNotShownFailsTheScriptAndPressesNothing) {
    const std::string start = "wait 4\nexpect-scene Level1Scene\n";
    {
        // The consent button sits in the settings panel, which is closed.
        scenarios::TempDataFolder data;
        const auto run = reliability::runGame(data, {"--pref", "accepted_gdpr=true"},
                                              start + "tap home_view.onGDPRClick\nwait 1\n");
        EXPECT_EQ(run.exitCode, 4) << run.output;
        EXPECT_NE(run.output.find("tap home_view.onGDPRClick: the control bound to onGDPRClick is not shown"),
                  std::string::npos)
            << run.output;
        ASSERT_TRUE(run.state.is_object()) << run.output;
        EXPECT_EQ(run.state["levelState"], "LevelLoaded") << "the press reached the home view beneath";
    }
    {
        scenarios::TempDataFolder data;
        const auto run = reliability::runGame(data, {"--pref", "accepted_gdpr=true"},
                                              start +
                                                  "tap home_view.onSettingsClick\nwait 1\n"
                                                  "tap home_view.onGDPRClick\nwait 1\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(run.state.is_object()) << run.output;
        EXPECT_TRUE(run.state["views"]["gdpr_view"]["open"].get<bool>()) << "shown, it is pressed";
    }
}
