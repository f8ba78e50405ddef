// A long session in one process: three hundred levels, twenty times through
// the fifteen level scenes, with the advert, analytics and haptics substitutes
// running, and a rewarded video watched from the shop every tenth level.
// Nothing may pile up from one scene to the next.

#include "reliability/GameRun.h"

#include <map>
#include <string>
#include <tuple>

namespace {

constexpr int LEVELS = 300;
constexpr int SCENES = 15;
constexpr long MAX_GROWTH_KIB = 2048;  // resident memory, level 30 to level 300
constexpr int LEVELS_PER_ADVERT = 10;  // a rewarded video from the shop before every tenth level
constexpr int ADVERT_COINS = 500;

}  // namespace

TEST(Soak, ThreeHundredLevelsLeaveNothingBehind) {
    scenarios::TempDataFolder data;
    const auto run = reliability::runGame(data, {"--bot", "--levels", std::to_string(LEVELS), "--bot-adverts",
                                                 std::to_string(LEVELS_PER_ADVERT)});
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    ASSERT_TRUE(run.state.is_object());
    const auto& bot = run.state["bot"];
    ASSERT_EQ(bot.size(), static_cast<size_t>(LEVELS));

    EXPECT_EQ(run.state["logErrors"], 0) << "an error line was logged";
    const auto& alive = run.state["alive"];
    EXPECT_EQ(alive["leakyUnloads"], 0) << "a scene left objects alive after its unload (see the log)";
    // One subscription per advert event for the whole run, not one per scene;
    // listeners of scenes that have gone are dropped.
    EXPECT_EQ(alive["adHandlers"], 7);
    EXPECT_LE(alive["adListeners"].get<int>(), 2);
    EXPECT_GT(run.state["analytics"].size(), 0u);
    EXPECT_GT(run.state["haptics"]["medium"].get<int>(), 0);

    // A scene ended with as many balloons held (and its shop opened or not)
    // holds as many objects in every cycle after the first: one object left
    // per level would show after 19.
    std::map<std::tuple<std::string, int, bool>, std::pair<long, long>> objects;  // lowest, highest
    for (size_t i = SCENES; i < bot.size(); ++i) {
        const std::tuple<std::string, int, bool> key{bot[i]["scene"], bot[i]["balloons"],
                                                     i % LEVELS_PER_ADVERT == 0};
        const long n = bot[i]["liveObjects"];
        auto [it, added] = objects.try_emplace(key, n, n);
        it->second = {std::min(it->second.first, n), std::max(it->second.second, n)};
    }
    for (const auto& [key, range] : objects)
        EXPECT_LE(range.second - range.first, range.first / 100)
            << std::get<0>(key) << " with " << std::get<1>(key) << " balloons grows from cycle to cycle";

    const long at30 = bot[29]["residentKiB"], at300 = bot[LEVELS - 1]["residentKiB"];
    ASSERT_GT(at30, 0);
    EXPECT_LE(at300 - at30, MAX_GROWTH_KIB)
        << "resident memory grew from " << at30 << " KiB to " << at300 << " KiB";

    // Every level was played to its end and paid, and every video once. The
    // run may end on the home screen of a visit, its video unseen.
    const int videos = run.state["ads"]["rewarded"];
    EXPECT_GE(videos, LEVELS / LEVELS_PER_ADVERT);
    EXPECT_EQ(run.state["ads"]["shown"], videos);
    EXPECT_EQ(run.state["ads"]["failures"], 0);
    long coins = 0;
    for (const auto& r : bot) coins += r["coins"].get<long>();
    EXPECT_EQ(run.state["settings"]["score"].get<long>(), coins + static_cast<long>(videos) * ADVERT_COINS);
}
