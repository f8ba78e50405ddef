// A level file that is broken or gone while the game runs: the problem is
// logged and kept for the screen, the game goes on from the first level's
// home screen, and the stored progress is left as it was.

#include "reliability/GameRun.h"
#include "scenarios/ScenarioSession.h"

#include "engine/content/ContentLibrary.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameModel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct BrokenLevelCase {
    const char* name;
    // What the extra content root's Level2Scene.json holds at start.
    const char* text;
    // Pieces the reported problem must contain.
    std::vector<std::string> pieces;
    // The file goes away after start, before the level is loaded.
    bool removeAfterStart = false;
};

// Removed before it is read: what it holds does not matter.
const std::string REMOVED_LEVEL = R"({"nodes": []})";

// The game's first level changed by `edit`.
std::string editedFirstLevel(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json level =
        nlohmann::json::parse(std::ifstream(std::string(SKYLING_CONTENT_DIR) + "/scenes/Level1Scene.json"));
    edit(level);
    return level.dump();
}
const std::string TWO_MANAGERS = editedFirstLevel([](nlohmann::json& l) {
    l["nodes"].push_back({{"template", "GameManager"}});
});
// The first level's first platform ("Platform1"), wherever the level puts it.
size_t firstPlatformIndex() {
    const nlohmann::json level =
        nlohmann::json::parse(std::ifstream(std::string(SKYLING_CONTENT_DIR) + "/scenes/Level1Scene.json"));
    const auto& nodes = level["nodes"];
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].value("name", "") == "Platform1") return i;
    throw std::runtime_error("Level1Scene has no Platform1");
}
const std::string PLATFORM_PATH = "Level2Scene.json: /nodes/" + std::to_string(firstPlatformIndex());
const std::string HUGE_PLATFORM = editedFirstLevel([](nlohmann::json& l) {
    l["nodes"][firstPlatformIndex()]["components"][0]["size"] = {1e20, 1, 1e20};
});
const std::string WIDE_PLATFORM = editedFirstLevel([](nlohmann::json& l) {
    l["nodes"][firstPlatformIndex()]["components"][0]["size"] = {1e6, 1, 1e6};
});

class BrokenLevel : public ::testing::TestWithParam<BrokenLevelCase> {};

class BrokenLevelRun {
public:
    BrokenLevelRun(const std::string& levelFile, const std::string& text, int storedLevel) {
        Engine::Log::clearForTests();
        const auto scenes = root_.path() / "scenes";
        std::filesystem::create_directories(scenes);
        file_ = scenes / levelFile;
        std::ofstream(file_) << text;
        RunOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = data_.path().string();
        options.extraContent.push_back(root_.path().string());
        options.prefs.emplace_back("level", std::to_string(storedLevel));
        options.prefs.emplace_back("accepted_gdpr", "true");
        session_ = std::make_unique<GameSession>(options);
        std::string message;
        status_ = session_->start(message);
        message_ = message;
    }
    ~BrokenLevelRun() {
        Engine::Input::reset();
        session_.reset();
    }

    GameSession& session() { return *session_; }
    int status() const { return status_; }
    const std::string& message() const { return message_; }
    const std::filesystem::path& file() const { return file_; }

    // Steps until `done` holds, at most `frames` steps; false if it never did.
    bool stepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (!session_->fatalContentError().empty()) return false;
            session_->step();
        }
        return done();
    }

private:
    scenarios::TempDataFolder data_;
    scenarios::TempDataFolder root_;
    std::filesystem::path file_;
    std::unique_ptr<GameSession> session_;
    int status_ = -1;
    std::string message_;
};

TEST_P(BrokenLevel, IsReportedAndTheGameGoesOnFromTheFirstLevelsHomeScreen) {
    const BrokenLevelCase& c = GetParam();
    BrokenLevelRun run("Level2Scene.json", c.text, 2);
    ASSERT_EQ(run.status(), EXIT_OK) << run.message();
    if (c.removeAfterStart) std::filesystem::remove(run.file());

    GameSession& session = run.session();
    ASSERT_TRUE(run.stepUntil([&] {
        return session.runtime().sceneName() == "Level1Scene" && session.model();
    })) << "scene "
        << session.runtime().sceneName() << "; " << session.fatalContentError();

    ASSERT_EQ(session.contentProblems().size(), 1u);
    const std::string& problem = session.contentProblems().front();
    EXPECT_NE(problem.find("Scene Level2Scene could not be loaded: "), std::string::npos) << problem;
    EXPECT_NE(problem.find("back to the home screen of Level1Scene"), std::string::npos) << problem;
    for (const auto& piece : c.pieces)
        EXPECT_NE(problem.find(piece), std::string::npos) << piece << " in " << problem;
    EXPECT_EQ(scenarios::ScenarioSession::logCount(problem), 1) << "the problem is logged once";
    EXPECT_TRUE(session.showsContentProblem());

    // The stored progress is the player's: it still names level 2.
    EXPECT_EQ(session.model()->gameSettings.level, 2);
    EXPECT_EQ(session.store().getString("level", ""), "2");

    // The first level plays from its home screen.
    ASSERT_TRUE(run.stepUntil([&] {
        session.startPlaying();
        return session.model()->levelState == Skyling::Model::LevelState::LevelPlaying;
    }));
    EXPECT_TRUE(session.fatalContentError().empty());
}

INSTANTIATE_TEST_SUITE_P(
    RunTime, BrokenLevel,
    ::testing::Values(
        BrokenLevelCase{"NotJson", R"({"nodes": [{"template": "GameManager"},)", {"Level2Scene.json"}},
        BrokenLevelCase{"WrongNodeField",
                        R"({"nodes": [{"template": "GameManager"}, {"name": "P", "position": "up"}]})",
                        {"Level2Scene.json", "/nodes/1/position"}},
        BrokenLevelCase{"UnknownTemplate",
                        R"({"nodes": [{"template": "NoSuchThing"}]})",
                        {"Level2Scene.json", "/nodes/0", "NoSuchThing"}},
        // Loads, but could not start: a level needs its player, cluster, camera and factories.
        BrokenLevelCase{
            "MissingParts",
            R"({"nodes": [{"template": "GameManager"}, {"template": "Player"}]})",
            {"Level2Scene.json", "/nodes", "PlayerBalloonsManagerScript", "MainCameraManagerScript"}},
        // Loads, but nothing would ever start it or two managers would run it.
        BrokenLevelCase{"NoNodes",
                        R"({"nodes": []})",
                        {"Level2Scene.json: /nodes: ", "exactly one active GameManagerScript; it has 0"}},
        BrokenLevelCase{"NoManager", R"({"nodes": [{"template": "Player"}]})", {"it has 0"}},
        BrokenLevelCase{"TwoManagers", TWO_MANAGERS.c_str(), {"Level2Scene.json: /nodes: ", "it has 2"}},
        // Sizes beyond what colliders and the navigation mesh can take.
        BrokenLevelCase{"HugePlatform",
                        HUGE_PLATFORM.c_str(),
                        {PLATFORM_PATH + "/components/0/size", "number out of range"}},
        BrokenLevelCase{"PlatformTooWideToNavigate",
                        WIDE_PLATFORM.c_str(),
                        {PLATFORM_PATH + ": ", "Platform1", "navigation mesh"}},
        BrokenLevelCase{
            "RemovedWhileRunning", REMOVED_LEVEL.c_str(), {"Level2Scene.json", "cannot be read"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenFirstLevel, EndsTheRunWithTheProblemInsteadOfLoopingOrStopping) {
    BrokenLevelRun run("Level1Scene.json", R"({"nodes": [)", 1);
    ASSERT_EQ(run.status(), EXIT_OK) << "the start-up scene still loads: " << run.message();
    GameSession& session = run.session();
    EXPECT_FALSE(run.stepUntil([&] { return session.runtime().sceneName() == "Level1Scene"; }));
    ASSERT_FALSE(session.fatalContentError().empty()) << "nothing is left to fall back to";
    EXPECT_NE(session.fatalContentError().find("Level1Scene.json"), std::string::npos);
    EXPECT_NE(session.fatalContentError().find("nothing left to load"), std::string::npos);
    EXPECT_EQ(session.contentProblems().size(), 1u);
}

TEST(BrokenFirstLevel, HeadlessRunEndsWithTheContentStatus) {
    scenarios::TempDataFolder data, root;
    std::filesystem::create_directories(root.path() / "scenes");
    std::ofstream(root.path() / "scenes" / "Level1Scene.json") << R"({"nodes": [)";
    const auto run = reliability::runGame(data, {"--content", root.path().string(), "--bot"});
    EXPECT_EQ(run.exitCode, EXIT_CONTENT) << run.output;
    EXPECT_NE(run.output.find("Level1Scene.json"), std::string::npos) << run.output;
}

}  // namespace

namespace {

// The level after the broken one follows the fallback level: the broken one
// is skipped once the player has completed the level played in its place.
TEST(BrokenLevel, CompletingTheFallbackLevelLeadsPastTheBrokenOne) {
    scenarios::TempDataFolder data, root;
    std::filesystem::create_directories(root.path() / "scenes");
    std::ofstream(root.path() / "scenes" / "Level2Scene.json") << R"({"nodes": [)";
    const auto run =
        reliability::runGame(data, {"--content", root.path().string(), "--bot", "--levels", "1", "--pref",
                                    "level=2", "--pref", "level_display=2", "--pref", "accepted_gdpr=True"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.state["bot"].size(), 1u) << run.output;
    EXPECT_EQ(run.state["bot"][0]["scene"], "Level1Scene");
    EXPECT_EQ(run.state["bot"][0]["result"], "completed");
    EXPECT_EQ(run.state["store"]["level"], "3");
    EXPECT_EQ(run.state["store"]["level_display"], "3");
    EXPECT_EQ(run.state["scene"], "Level3Scene");
}

}  // namespace
