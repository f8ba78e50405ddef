/*
 * Checks how a whole settings record is saved under nine keys and loaded again. Most tests go
 * through three layers: the record manager, the typed store below it and an in-memory preference
 * store at the bottom, where texts can be planted or inspected directly. One test swaps the bottom
 * layer for a recorder to see the order of writes and the transaction around them. Damaged texts
 * are expected to cost only their own key, which falls back to its default and leaves one log
 * line.
 */
#include "game/framework/settings/GameSettingsStoreManager.h"

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/framework/settings/DefaultSettingsStoreManager.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using GameFramework::SettingsStore::DefaultSettingsStoreManager;
using GameFramework::SettingsStore::GameSettings;
using GameFramework::SettingsStore::GameSettingsStoreManager;
using Entries = std::map<std::string, std::string>;

// Ties the nine stored fields for comparison and leaves out levelCompleted, which has no key. The
// tuple holds references, so the record must outlive it.
auto persisted(const GameSettings& s) {
    return std::tie(s.level, s.levelDisplay, s.score, s.currentItem, s.ownedItems, s.acceptedGdpr,
                    s.acceptedGdprDate, s.vibrate, s.rated);
}

// Writes to memory and records every write and transaction step in order.
class RecordingPreferenceStore final : public Engine::PreferenceStore {
public:
    // Writes appear as key=value, transaction steps as begin, commit or rollback.
    std::vector<std::string> calls;

protected:
    std::optional<std::string> readValue(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        // A missing key gives nullopt, which differs from a key that holds an empty text.
        return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool writeValue(std::string_view key, std::string_view value) override {
        calls.push_back(std::string(key) + "=" + std::string(value));
        values_[std::string(key)] = value;
        return true;
    }
    std::map<std::string, std::string> readAll() const override { return values_; }
    bool beginTransaction() override {
        calls.push_back("begin");
        return true;
    }
    bool commitTransaction() override {
        calls.push_back("commit");
        return true;
    }
    // Only the step is recorded; values written since begin stay in the map.
    void rollbackTransaction() override { calls.push_back("rollback"); }

private:
    std::map<std::string, std::string> values_;
};

class GameSettingsStoreManagerTest : public ::testing::Test {
protected:
    // The log is static, so lines from earlier tests are dropped before log lines are compared.
    void SetUp() override { Engine::Log::clearForTests(); }

    // Reads into a fresh record, so nothing from an earlier record can hide a field that was not
    // loaded.
    GameSettings read() {
        GameSettings settings;
        return gameStore.readGameSettings(settings);
    }

    // Each member is built on the one above it, so this order has to stay. Tests use prefs to get
    // past the typed layers.
    Engine::MemoryPreferenceStore prefs;
    DefaultSettingsStoreManager store{prefs};
    GameSettingsStoreManager gameStore{store};
};

TEST_F(GameSettingsStoreManagerTest, EmptyStoreGivesTheFirstRunDefaultsAndWritesNothing) {
    GameSettings settings;
    // The record starts with leftovers, which shows that reading replaces the stored fields, and
    // that the list is replaced and not appended to.
    settings.levelCompleted = true;
    settings.ownedItems = {5, 6};
    settings.acceptedGdprDate = "stale";

    GameSettings& result = gameStore.readGameSettings(settings);
    EXPECT_EQ(&result, &settings);

    // Only the first-run values are set here; the other fields keep the initial values of
    // GameSettings.
    GameSettings expected;
    expected.level = 1;
    expected.levelDisplay = 1;
    expected.ownedItems = {GameSettingsStoreManager::DEFAULT_PLAYER_ITEM};
    expected.vibrate = true;
    EXPECT_EQ(persisted(settings), persisted(expected));
    EXPECT_TRUE(settings.levelCompleted);  // not the store's to touch
    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_TRUE(Engine::Log::lines().empty());
}

TEST_F(GameSettingsStoreManagerTest, SaveStoresEveryKeyInItsFormatAndReadsBack) {
    GameSettings saved;
    saved.level = 7;
    saved.levelDisplay = 22;
    saved.levelCompleted = true;
    saved.score = -40;
    saved.currentItem = 4;
    saved.ownedItems = {0, 4, 2};
    saved.acceptedGdpr = true;
    saved.acceptedGdprDate = "Monday, June 3, 2024";
    saved.vibrate = false;
    saved.rated = true;

    ASSERT_TRUE(gameStore.saveGameSettings(saved));
    EXPECT_TRUE(saved.levelCompleted);
    // The whole map is compared, so an extra key, such as one for levelCompleted, would fail as
    // well as a missing one.
    EXPECT_EQ(prefs.entries(), (Entries{{"level", "7"},
                                        {"level_display", "22"},
                                        {"score", "-40"},
                                        {"current_player_item", "4"},
                                        {"owned_player_items", "0;4;2"},
                                        {"accepted_gdpr", "True"},
                                        {"accepted_gdpr_date", "Monday, June 3, 2024"},
                                        {"vibrate", "False"},
                                        {"rate_app_rated", "True"}}));

    const GameSettings loaded = read();
    EXPECT_EQ(persisted(loaded), persisted(saved));
    // The saved record had true here. The flag was not stored, so the loaded one keeps its initial
    // false.
    EXPECT_FALSE(loaded.levelCompleted);
}

TEST_F(GameSettingsStoreManagerTest, EmptyOwnedItemsAreStoredEmptyAndReadAsTheDefault) {
    GameSettings saved = read();
    saved.ownedItems.clear();
    ASSERT_TRUE(gameStore.saveGameSettings(saved));
    EXPECT_EQ(prefs.getString("owned_player_items", "missing"), "");
    // The empty text under the key reads as the default list, so a player who owns nothing comes
    // back owning item 0.
    EXPECT_EQ(read().ownedItems, (std::vector<int32_t>{0}));
}

TEST_F(GameSettingsStoreManagerTest, SaveWritesAllNineKeysInOrderInOneBatch) {
    RecordingPreferenceStore recording;
    DefaultSettingsStoreManager recordingStore(recording);
    GameSettingsStoreManager manager(recordingStore);
    GameSettings settings;
    // Fills the record with the first-run defaults, which is where level=1 and vibrate=True below
    // come from.
    manager.readGameSettings(settings);
    settings.score = 60;
    settings.ownedItems = {0, 3};

    for (int save = 0; save < 2; ++save) {  // every save writes every key
        // Cleared before each save, so the second round shows that an unchanged record is written
        // in full again, inside its own begin and commit.
        recording.calls.clear();
        ASSERT_TRUE(manager.saveGameSettings(settings));
        EXPECT_EQ(recording.calls,
                  (std::vector<std::string>{"begin", "level=1", "level_display=1", "score=60",
                                            "current_player_item=0", "owned_player_items=0;3",
                                            "accepted_gdpr=False", "accepted_gdpr_date=", "vibrate=True",
                                            "rate_app_rated=False", "commit"}));
    }
}

TEST_F(GameSettingsStoreManagerTest, UnreadableValuesFallBackPerKeyWithOneLogLineEach) {
    // Six keys are planted and three of them are unreadable. Keys that are missing, such as
    // level_display, get their defaults without a log line, so exactly three lines are expected,
    // in the order the keys are read.
    prefs.setString("level", "9");
    prefs.setString("score", "abc");
    prefs.setString("owned_player_items", "0;;3");
    prefs.setString("accepted_gdpr", "true");
    prefs.setString("vibrate", "maybe");
    prefs.setString("rate_app_rated", " TRUE ");

    const GameSettings settings = read();
    EXPECT_EQ(settings.level, 9);
    EXPECT_EQ(settings.score, 0);
    EXPECT_EQ(settings.ownedItems, (std::vector<int32_t>{0}));
    EXPECT_TRUE(settings.acceptedGdpr);
    EXPECT_TRUE(settings.vibrate);
    EXPECT_TRUE(settings.rated);
    EXPECT_EQ(Engine::Log::lines(),
              (std::vector<std::string>{
                  "Stored value of \"score\" is not valid (\"abc\"); using the default",
                  "Stored value of \"owned_player_items\" is not valid (\"0;;3\"); using the default",
                  "Stored value of \"vibrate\" is not valid (\"maybe\"); using the default",
              }));
    // Reading repairs nothing behind the player's back: the stored texts stay.
    EXPECT_EQ(prefs.getString("score"), "abc");
}

TEST_F(GameSettingsStoreManagerTest, HostileStoredTextsGiveDefaultsAndShortPrintableLogLines) {
    using namespace std::string_literals;
    // The literal is split because \0 followed directly by 5 would be read as the single octal
    // escape \05. The s suffix keeps the null byte, so the stored text is three bytes long.
    prefs.setString("level",
                    "1\0"s
                    "5"s);
    prefs.setString("score", "\xff\xfe\xc0");
    // A list of 2 + 1048576 + 1 = 1048579 bytes, the size named in the log line below.
    prefs.setString("owned_player_items", "0;" + std::string(1 << 20, '7') + ";");
    prefs.setString("accepted_gdpr_date", "\xe2\x82 broken date");

    const GameSettings settings = read();
    // The default is 1 too, so this alone would not tell a refused text from one cut at the null
    // byte; the first log line does.
    EXPECT_EQ(settings.level, 1);
    EXPECT_EQ(settings.score, 0);
    EXPECT_EQ(settings.ownedItems, (std::vector<int32_t>{0}));
    EXPECT_EQ(settings.acceptedGdprDate, "\xe2\x82 broken date");  // text is kept as is

    const auto& lines = Engine::Log::lines();
    // The broken date adds no line, because strings are not parsed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Stored value of \"level\" is not valid (\"1\\x005\"); using the default");
    EXPECT_EQ(lines[1], "Stored value of \"score\" is not valid (\"\\xFF\\xFE\\xC0\"); using the default");
    // The log line is kept short and gives the byte count, so a megabyte of stored text does not
    // end up in the log.
    EXPECT_LT(lines[2].size(), 200u);
    EXPECT_NE(lines[2].find("(1048579 bytes)"), std::string::npos) << lines[2];
}

}  // namespace
