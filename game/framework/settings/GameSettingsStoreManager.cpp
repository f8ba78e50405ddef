/*
 * Moves the settings record between memory and a typed store. readGameSettings takes the keys one
 * by one, sending the parsed ones through readOrDefault, where a format error ends as a default
 * and a log line. saveGameSettings writes the same keys inside one batch. Both directions must
 * pair each key with the same field and type, or a saved value will not come back where it
 * belongs.
 */
#include "game/framework/settings/GameSettingsStoreManager.h"

#include "engine/core/Log.h"
#include "game/framework/settings/SettingsFormatError.h"

#include <set>
#include <string>
#include <utility>

namespace GameFramework::SettingsStore {
namespace {

// A damaged value must not cost the player the rest of the record: that key
// falls back to its default and the others are read as usual.
// Each scene reads the record again: a bad value is told once per run, not
// once per read (a new bad value of the same key is told again).
bool firstReport(std::string_view key, const std::string& text) {
    // Shared by all managers in the process and kept until it exits.
    static std::set<std::pair<std::string, std::string>> reported;
    return reported.emplace(std::string(key), text).second;
}

// Value is deduced from the default, so the default also fixes the return type. Only
// SettingsFormatError is handled; other exceptions go on to the caller.
template <typename Value, typename Read>
Value readOrDefault(std::string_view key, Value defaultValue, Read read) {
    try {
        // Passed without a move, because the catch branch may still have to return it.
        return read(key, defaultValue);
    } catch (const SettingsFormatError& error) {
        // The printable form is what is remembered, so two bad texts of one key that print alike
        // are logged once.
        if (firstReport(key, error.shownText()))
            Engine::Log::warning("Stored value of \"" + std::string(key) + "\" is not valid (\"" +
                                 error.shownText() + "\"); using the default");
        return defaultValue;
    }
}

}  // namespace

GameSettingsStoreManager::GameSettingsStoreManager(SettingsStoreManager& store) : store_(store) {}

GameSettings& GameSettingsStoreManager::readGameSettings(GameSettings& gameSettings) {
    const auto getInt = [this](std::string_view key, int32_t value) { return store_.getInt(key, value); };
    const auto getBool = [this](std::string_view key, bool value) { return store_.getBool(key, value); };

    // Both level fields start at 1 when nothing is stored, unlike the 0 of a newly built record.
    gameSettings.level = readOrDefault(PREFS_GAME_STATE_LEVEL_INT, 1, getInt);
    gameSettings.levelDisplay = readOrDefault(PREFS_GAME_STATE_LEVEL_DISPLAY_INT, 1, getInt);
    gameSettings.score = readOrDefault(PREFS_GAME_STATE_SCORE_INT, 0, getInt);
    gameSettings.currentItem = readOrDefault(PREFS_CURRENT_PLEAYER_ITEM_INT, DEFAULT_PLAYER_ITEM, getInt);
    // The default list holds the default current item, so a fresh record owns what it has
    // selected; change the two together.
    gameSettings.ownedItems =
        readOrDefault(PREFS_OWNED_PLEAYER_ITEMS_LIST, std::vector<int32_t>{DEFAULT_PLAYER_ITEM},
                      [this](std::string_view key, const std::vector<int32_t>& value) {
                          return store_.getIntList(key, value);
                      });
    gameSettings.acceptedGdpr = readOrDefault(PREFS_ACCEPTED_GDPR_BOOL, false, getBool);
    // Plain text has no format to violate, so this read needs no fallback wrapper.
    gameSettings.acceptedGdprDate = store_.getString(PREFS_ACCEPTED_GDPR_DATE_STRING, "");
    gameSettings.vibrate = readOrDefault(PREFS_SETTING_VIBRATE_BOOL, true, getBool);
    gameSettings.rated = readOrDefault(PREFS_APP_RATED_BOOL, false, getBool);
    return gameSettings;
}

bool GameSettingsStoreManager::saveGameSettings(const GameSettings& gameSettings) {
    // The results of the single saves are dropped, since the batch's result answers for all of
    // them.
    return store_.saveBatch([&] {
        store_.saveInt(PREFS_GAME_STATE_LEVEL_INT, gameSettings.level);
        store_.saveInt(PREFS_GAME_STATE_LEVEL_DISPLAY_INT, gameSettings.levelDisplay);
        store_.saveInt(PREFS_GAME_STATE_SCORE_INT, gameSettings.score);
        store_.saveInt(PREFS_CURRENT_PLEAYER_ITEM_INT, gameSettings.currentItem);
        store_.saveIntList(PREFS_OWNED_PLEAYER_ITEMS_LIST, gameSettings.ownedItems);
        store_.saveBool(PREFS_ACCEPTED_GDPR_BOOL, gameSettings.acceptedGdpr);
        store_.saveString(PREFS_ACCEPTED_GDPR_DATE_STRING, gameSettings.acceptedGdprDate);
        store_.saveBool(PREFS_SETTING_VIBRATE_BOOL, gameSettings.vibrate);
        store_.saveBool(PREFS_APP_RATED_BOOL, gameSettings.rated);
    });
}

}  // namespace GameFramework::SettingsStore
