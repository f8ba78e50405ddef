// Garbage in the preference store, key by key and all at once, and a database
// file that cannot be opened: the game starts and plays, keeps what still
// parses, names every bad key, and keeps the unreadable file.

#include "reliability/GameRun.h"

#include <fstream>
#include <iterator>
#include <random>

namespace {

using nlohmann::json;
using reliability::runGame;

struct Key {
    std::string key;
    std::string field;  // in the dump's "settings"
    std::string good;   // stored text that parses
    json goodValue;
    json defaultValue;
    bool text;  // any text is a valid value
};

const std::vector<Key>& keys() {
    static const std::vector<Key> table{
        {"level", "level", "4", 4, 1, false},
        {"level_display", "levelDisplay", "7", 7, 1, false},
        {"score", "score", "1234", 1234, 0, false},
        {"current_player_item", "currentItem", "2", 2, 0, false},
        {"owned_player_items", "ownedItems", "0;2", json{0, 2}, json{0}, false},
        {"accepted_gdpr", "acceptedGdpr", "True", true, false, false},
        {"accepted_gdpr_date", "acceptedGdprDate", "Monday, March 2, 2026", "Monday, March 2, 2026", "",
         true},
        {"vibrate", "vibrate", "False", false, true, false},
        {"rate_app_rated", "rated", "True", true, false, false},
    };
    return table;
}

struct Garbage {
    const char* name;
    std::string text;
};

const std::vector<Garbage>& garbage() {
    static const std::vector<Garbage> table{
        {"empty", ""},
        {"letters", "abc"},
        {"overflowing number", "99999999999"},
        {"doubled separators", "0;;3"},
        {"very long text", std::string(20000, 'z')},
        {"invalid UTF-8", "\xff\xfe\xc3("},
    };
    return table;
}

// Lines that report a stored value of `key` as unusable.
std::vector<std::string> badKeyLines(const reliability::GameRun& run, const std::string& key) {
    return run.logWith({"\"" + key + "\"", "not valid"});
}

std::string pref(const std::string& key, const std::string& text) {
    return key + "=" + text;
}

}  // namespace

TEST(CorruptPreferences, OneBadKeyKeepsEveryOtherKey) {
    for (const auto& bad : keys()) {
        for (const auto& g : garbage()) {
            SCOPED_TRACE(bad.key + " = " + g.name);
            scenarios::TempDataFolder data;
            std::vector<std::string> args;
            for (const auto& k : keys()) {
                args.push_back("--pref");
                args.push_back(pref(k.key, k.key == bad.key ? g.text : k.good));
            }
            // Without readable consent the start-up scene asks for it; once given,
            // the level scene reads the rest.
            const bool asksConsent = bad.key == "accepted_gdpr";
            const std::string script =
                std::string(asksConsent
                                ? "wait 1\ntap gdpr_view.onAcceptButtonClick\ntap gdpr_view.onOkButtonClick\n"
                                : "") +
                "wait 1\nexpect-scene " + (bad.key == "level" ? "Level1Scene" : "Level4Scene") + "\n";
            const auto run = runGame(data, args, script);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            ASSERT_TRUE(run.state.is_object()) << run.output;
            const json& settings = run.state["settings"];
            for (const auto& k : keys()) {
                if (k.key == bad.key) continue;
                if (asksConsent && k.key == "accepted_gdpr_date") continue;  // giving consent dates it anew
                EXPECT_EQ(settings[k.field], k.goodValue) << k.key << " was lost";
                EXPECT_TRUE(badKeyLines(run, k.key).empty()) << k.key << " reported although it parses";
            }
            const auto lines = badKeyLines(run, bad.key);
            if (bad.text) {
                // Texts are kept as stored (the dump shows both through the same escaping).
                EXPECT_EQ(settings[bad.field], run.state["store"][bad.key]);
                EXPECT_TRUE(lines.empty());
            } else {
                EXPECT_EQ(settings[bad.field], asksConsent ? json(true) : bad.defaultValue);
                // An empty text is an unset value: the default, silently; else
                // one line for the key, however many scenes read it.
                EXPECT_EQ(lines.size(), g.text.empty() ? 0u : 1u);
            }
        }
    }
}

TEST(CorruptPreferences, EveryKeyBadAtOnceStillPlaysALevel) {
    for (const auto& g : garbage()) {
        SCOPED_TRACE(g.name);
        scenarios::TempDataFolder data;
        std::vector<std::string> args{"--bot", "--levels", "1"};
        for (const auto& k : keys()) {
            args.push_back("--pref");
            args.push_back(pref(k.key, g.text));
        }
        const auto run = runGame(data, args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(run.state.is_object()) << run.output;
        ASSERT_EQ(run.state["bot"].size(), 1u);
        const json& result = run.state["bot"][0];
        ASSERT_EQ(result["result"], "completed");
        // Played from the defaults, and the progress was saved in the store's own format.
        EXPECT_EQ(result["scene"], "Level1Scene");
        EXPECT_EQ(run.state["scene"], "Level2Scene");
        EXPECT_EQ(run.state["store"]["level"], "2");
        EXPECT_EQ(run.state["store"]["score"], std::to_string(result["coins"].get<int>()));
        EXPECT_EQ(run.state["store"]["owned_player_items"], "0");
        for (const auto& k : keys()) {
            if (k.text) continue;
            EXPECT_EQ(badKeyLines(run, k.key).size(), g.text.empty() ? 0u : 1u) << k.key;
        }
    }
}

TEST(CorruptPreferences, UnreadableDatabaseIsMovedAsideAndReplaced) {
    struct Damage {
        const char* name;
        void (*apply)(const std::filesystem::path& file);
    };
    const Damage damages[] = {
        {"truncated", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 100); }},
        {"zeroed",
         [](const std::filesystem::path& f) {
             const auto size = std::filesystem::file_size(f);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
         }},
        {"random bytes",
         [](const std::filesystem::path& f) {
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (auto& b : bytes) b = static_cast<char>(random());
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        scenarios::TempDataFolder data;
        const auto db = data.path() / "preferences.db";
        ASSERT_EQ(runGame(data, {"--frames", "1", "--pref", "score=777"}).exitCode, 0);
        ASSERT_TRUE(std::filesystem::exists(db));
        damage.apply(db);
        std::ifstream damagedIn(db, std::ios::binary);
        const std::string damaged{std::istreambuf_iterator<char>(damagedIn), {}};
        damagedIn.close();

        const auto run = runGame(data, {"--bot", "--levels", "1"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(run.state.is_object()) << run.output;
        const auto lines = run.logWith({"Preference store", db.string(), "moved it to "});
        ASSERT_EQ(lines.size(), 1u) << run.output;
        const std::string tail = lines[0].substr(lines[0].find("moved it to ") + 12);
        const std::filesystem::path movedTo = tail.substr(0, tail.find(" and started"));
        ASSERT_TRUE(std::filesystem::exists(movedTo)) << lines[0];
        std::ifstream keptIn(movedTo, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptIn), {}), damaged)
            << "the old file was not kept";

        // The level was played and saved into the fresh store, which the next run reads.
        ASSERT_EQ(run.state["bot"].size(), 1u);
        EXPECT_EQ(run.state["bot"][0]["result"], "completed");
        const auto next = runGame(data, {"--frames", "1"});
        ASSERT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(next.state["store"]["level"], "2");
        EXPECT_TRUE(next.logWith({"moved it to "}).empty());
    }
}
