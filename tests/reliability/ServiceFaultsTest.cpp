// Faults of the services around the game: adverts that never come, fail, pay
// twice, late or not at all; the application paused and resumed on every
// screen; and two scene loads asked for in one frame.

#include "reliability/GameRun.h"

#include <algorithm>
#include <set>

namespace {

using nlohmann::json;
using reliability::runGame;

// The fragment leaves the script just after the advert was asked for. It ends with a newline so
// that callers can append further commands directly.
const char* const GET_COINS =
    "wait 4\nexpect-scene Level1Scene\ntap home_view.onShopClick\nwait 1\ntap "
    "shop_view.onGetCoinsButtonClick\n";

// Reads the score from the dumped store, where values are text, and not from the settings. A score
// that was never saved counts as 0. The state must be an object with a "store" member, so callers
// assert the dump first.
int storedScore(const json& state) {
    const json& s = state["store"];
    return s.contains("score") ? std::stoi(s["score"].get<std::string>()) : 0;
}

}  // namespace

// Each advert mode runs in a fresh folder, so the final score is exactly what this one request
// paid. Reward events and coins are checked apart: in "twice" two events arrive but the score is
// 500, not 1000.
TEST(ServiceFaults, CoinsAreCreditedOncePerRewardThatArrives) {
    struct Case {
        const char* ads;
        bool videoShows;  // a video opens and has to be closed
        int shown, rewardEvents, coins;
    };
    const Case cases[] = {
        {"normal", true, 1, 1, 500},     {"never", false, 0, 0, 0},
        {"fail", false, 0, 0, 0},        {"twice", true, 1, 2, 500},  // one video, its reward reported twice
        {"late", true, 1, 1, 500},                                    // the reward comes after the close
        {"never-reward", true, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ads);
        scenarios::TempDataFolder data;
        // The close is tapped only in modes where a video opens. The last wait leaves time for a
        // reward that comes after the close, so the "late" case is credited before the dump.
        const std::string script =
            std::string(GET_COINS) + "wait 6\n" + (c.videoShows ? "tap ad.close\n" : "") + "wait 3\n";
        const auto run = runGame(data, {"--pref", "accepted_gdpr=True", "--ads", c.ads}, script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(run.state.is_object()) << run.output;
        EXPECT_EQ(run.state["ads"]["shown"], c.shown);
        EXPECT_EQ(run.state["ads"]["rewarded"], c.rewardEvents);
        // The score in the settings and the score in the store are compared separately, so a
        // credit that reached only one of them fails.
        EXPECT_EQ(run.state["settings"]["score"], c.coins);
        EXPECT_EQ(storedScore(run.state), c.coins) << "the credit was not saved";
        // The shop is still there and still works.
        EXPECT_EQ(run.state["scene"], "Level1Scene");
        EXPECT_TRUE(run.state["views"]["shop_view"]["open"].get<bool>());
    }
}

// Counterpart of the single-video test: dropping repeated rewards must not swallow the reward of a
// second video. In "twice" four events arrive for two videos and the store holds 2 * 500 = 1000.
TEST(ServiceFaults, TwoVideosPayTwiceEvenWhenTheShopClosedBeforeTheReward) {
    struct Case {
        const char* ads;
        int rewardEvents;
    };
    // "late": the first reward arrives after the shop has been left.
    const Case cases[] = {{"late", 2}, {"twice", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ads);
        scenarios::TempDataFolder data;
        // GET_COINS opens the shop for the first video. The shop is then closed and three seconds
        // pass on the home screen, where the late reward lands, before the second visit asks for
        // another video.
        const std::string script = std::string(GET_COINS) +
                                   "wait 6\ntap ad.close\ntap shop_view.onCloseClick\nwait 3\n"
                                   "tap home_view.onShopClick\nwait 1\ntap shop_view.onGetCoinsButtonClick\n"
                                   "wait 6\ntap ad.close\nwait 3\n";
        const auto run = runGame(data, {"--pref", "accepted_gdpr=True", "--ads", c.ads}, script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(run.state.is_object()) << run.output;
        EXPECT_EQ(run.state["ads"]["shown"], 2);
        EXPECT_EQ(run.state["ads"]["rewarded"], c.rewardEvents);
        EXPECT_EQ(storedScore(run.state), 1000);
    }
}

// No accepted_gdpr preference is passed, so the run begins at the consent view. The script pauses
// there, after consent, on the home screen, in the shop, during the advert and after its close:
// six pauses, the number counted in the log below.
TEST(ServiceFaults, PausesOnConsentShopAndAdvertKeepTheFlowGoing) {
    scenarios::TempDataFolder data;
    const std::string pauseResume = "pause\nwait 0.5\nresume\n";
    const std::string script = "wait 1\n" + pauseResume +
                               "tap gdpr_view.onAcceptButtonClick\ntap gdpr_view.onOkButtonClick\n" +
                               pauseResume + "wait 4\nexpect-scene Level1Scene\n" + pauseResume +
                               "tap home_view.onShopClick\nwait 1\n" + pauseResume +
                               "tap shop_view.onGetCoinsButtonClick\nwait 2\n" + pauseResume +
                               "wait 6\ntap ad.close\nwait 3\n" + pauseResume;
    const auto run = runGame(data, {}, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.state.is_object()) << run.output;
    EXPECT_EQ(run.state["store"]["accepted_gdpr"], "True");
    EXPECT_EQ(storedScore(run.state), 500);
    EXPECT_EQ(run.state["ads"]["rewarded"], 1);
    EXPECT_EQ(run.logCount("Application paused"), 6);
    EXPECT_EQ(run.logCount("Application resumed"), 6);
}

// The log serves as the record of what was on screen: the run is driven by time alone, and
// afterwards the pauses are matched to the screens they fell in.
TEST(ServiceFaults, PausesThroughLevelsRatingAndCoinFlightKeepTheFlowGoing) {
    // The bot plays levels 5 and 6 (level 5 asks for a rating) while the app is
    // paused every 0.57 s: every screen that lasts longer is paused at least once,
    // the claim's coin flight included.
    // The bot presses play at once, so the home screen gets its pause before the bot is on.
    scenarios::TempDataFolder data;
    std::string script = "wait 0.5\npause\nwait 0.2\nresume\nbot on\n";
    // Each round lasts 0.37 + 0.2 = 0.57 s, so 199 rounds cover about 113 s. Together with the
    // pause before "bot on" they make the 200 pauses expected below; change both numbers together.
    for (int i = 0; i < 199; ++i) script += "wait 0.37\npause\nwait 0.2\nresume\n";
    const auto run = runGame(
        data, {"--pref", "accepted_gdpr=True", "--pref", "level=5", "--pref", "level_display=5"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.state.is_object()) << run.output;
    const json& results = run.state["bot"];
    // The first result is level 5, the one that asks for a rating. The second shows that play went
    // on after it.
    ASSERT_GE(results.size(), 2u);
    EXPECT_TRUE(results[0]["askedToRate"].get<bool>());
    int coins = 0;
    for (const auto& r : results) {
        EXPECT_EQ(r["result"], "completed");
        coins += r["coins"].get<int>();
    }
    // No score was passed in, so the stored score starts at 0 and must equal the sum of the bot's
    // claims.
    EXPECT_EQ(storedScore(run.state), coins) << "a claim was lost or paid twice";
    // The displayed level goes up by one for each finished level: from 5, two results give "7".
    EXPECT_EQ(run.state["store"]["level_display"], std::to_string(5 + results.size()));
    EXPECT_EQ(run.logCount("Application paused"), 200);

    // Each screen was paused at least once: the log between the commands that
    // open and close it holds a pause.
    const std::vector<std::string> phases{"Executing command: Skyling.Commands.HomeViewCommand",
                                          "Start Level!",
                                          "Executing command: Skyling.Commands.LevelCompletedViewCommand",
                                          "Executing command: Skyling.Commands.RateViewCommand"};
    std::set<std::string> pausedIn;
    // Holds the latest opening line seen, or is empty before the first one and after a level load
    // command. Pauses that fall in such a gap are credited to no screen.
    std::string phase;
    for (const auto& line : run.state["log"]) {
        if (std::find(phases.begin(), phases.end(), line) != phases.end()) phase = line;
        if (line == "Executing command: Skyling.Commands.LevelLoadCommand") phase.clear();
        if (line == "Application paused" && !phase.empty()) pausedIn.insert(phase);
    }
    for (const auto& p : phases) EXPECT_TRUE(pausedIn.count(p)) << "never paused after " << p;
}

// Two dumps are compared: one written by the script while the failed screen is up, and the usual
// one after the restart.
TEST(ServiceFaults, PausesOnTheLevelFailedScreenKeepTheFlowGoing) {
    // Nobody steers: the character runs until the level is lost.
    scenarios::TempDataFolder data;
    const std::string failed = (data.path() / "failed.json").string();
    std::string script = "wait 4\ntap home_view\n";
    // Sixty rounds of 0.57 s give about 34 s, in which the level has to be lost and the failed
    // screen paused too.
    for (int i = 0; i < 60; ++i) script += "wait 0.37\npause\nwait 0.2\nresume\n";
    script += "dump " + failed + "\ntap level_failed_view.onRestart\nwait 4\nexpect-scene Level1Scene\n";
    const auto run = runGame(data, {"--pref", "accepted_gdpr=True"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(failed);
    // Parsing without exceptions turns a missing or broken dump into a discarded value, which the
    // next assertion reports as a plain failure.
    const json atFail = json::parse(in, nullptr, false);
    ASSERT_TRUE(atFail.is_object());
    EXPECT_EQ(atFail["levelState"], "LevelFailed");
    EXPECT_TRUE(atFail["views"]["level_failed_view"]["open"].get<bool>());
    EXPECT_EQ(run.state["levelState"], "LevelLoaded");
    EXPECT_TRUE(run.state["views"]["home_view"]["open"].get<bool>());
}

// Runs inside the test process, because both requests have to be made between two steps, with no
// frame in between.
TEST(ServiceFaults, TwoSceneLoadsInOneFrameLoadOnceAndPlayOn) {
    struct Case {
        const char* first;
        const char* second;
    };
    // The second pair asks for the same scene twice, which must also count as one load.
    const Case cases[] = {{"Level2Scene", "Level3Scene"}, {"Level2Scene", "Level2Scene"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        scenarios::ScenarioSession s("Level1Scene");
        ASSERT_TRUE(s.started());
        auto& runtime = s.session().runtime();
        const int loadsBefore = runtime.scenesLoaded();
        runtime.requestSceneLoad(c.first);
        runtime.requestSceneLoad(c.second);
        // One step carries out the pending load. The later request wins, so the first scene is
        // never loaded: the counter rises by one and the name is that of the second.
        s.step();
        EXPECT_EQ(runtime.scenesLoaded(), loadsBefore + 1);
        EXPECT_EQ(runtime.sceneName(), c.second);
        EXPECT_FALSE(runtime.hasPendingLoad());
        s.step();
        ASSERT_TRUE(s.started());
        s.play();
        s.step(120);
        EXPECT_EQ(s.state(), Skyling::Model::LevelState::LevelPlaying);
    }
}

// The failing service may cost its events and nothing else: levels complete, coins are stored, and
// each of the three level starts leaves one log line that does not count as an error.
TEST(ServiceFaults, AnalyticsFailingOnEveryCallCostsNothingButItsEvents) {
    scenarios::TempDataFolder data;
    const auto run = runGame(data, {"--bot", "--levels", "3", "--analytics", "fail"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.state.is_object()) << run.output;
    ASSERT_EQ(run.state["bot"].size(), 3u);
    int coins = 0;
    for (const auto& r : run.state["bot"]) {
        EXPECT_EQ(r["result"], "completed");
        coins += r["coins"].get<int>();
    }
    EXPECT_EQ(storedScore(run.state), coins);
    EXPECT_EQ(run.state["analytics"].size(), 0u) << "a failed call recorded an event";
    EXPECT_EQ(run.logCount("analytics event \"Level Start\" not sent: the service is switched to failing"),
              3);
    EXPECT_EQ(run.state["logErrors"], 0) << run.output;
    // The file may be absent or empty. The existence test comes first because file_size throws for
    // a missing file.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "analytics.jsonl") &&
                 std::filesystem::file_size(data.path() / "analytics.jsonl") > 0);
}
