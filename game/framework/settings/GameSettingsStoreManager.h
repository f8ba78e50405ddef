#pragma once

#include "game/framework/settings/GameSettings.h"
#include "game/framework/settings/SettingsStoreManager.h"

#include <cstdint>
#include <string_view>

namespace GameFramework::SettingsStore {

// Reads the whole GameSettings record from the store and writes it back.
class GameSettingsStoreManager {
public:
    static constexpr int32_t DEFAULT_PLAYER_ITEM = 0;

    explicit GameSettingsStoreManager(SettingsStoreManager& store);

    // Fills every persisted field (levelCompleted is left alone) and returns
    // the same record. A key whose stored text cannot be read gets its
    // default, with a warning in the log naming the key and the text.
    GameSettings& readGameSettings(GameSettings& gameSettings);
    // Writes all nine persisted keys as one transaction. True when they were
    // all kept; otherwise none was and the log says why.
    bool saveGameSettings(const GameSettings& gameSettings);

private:
    static constexpr std::string_view PREFS_GAME_STATE_SCORE_INT = "score";
    static constexpr std::string_view PREFS_GAME_STATE_LEVEL_INT = "level";
    static constexpr std::string_view PREFS_GAME_STATE_LEVEL_DISPLAY_INT = "level_display";
    static constexpr std::string_view PREFS_CURRENT_PLEAYER_ITEM_INT = "current_player_item";
    static constexpr std::string_view PREFS_OWNED_PLEAYER_ITEMS_LIST = "owned_player_items";
    static constexpr std::string_view PREFS_ACCEPTED_GDPR_BOOL = "accepted_gdpr";
    static constexpr std::string_view PREFS_ACCEPTED_GDPR_DATE_STRING = "accepted_gdpr_date";
    static constexpr std::string_view PREFS_SETTING_VIBRATE_BOOL = "vibrate";
    static constexpr std::string_view PREFS_APP_RATED_BOOL = "rate_app_rated";

    SettingsStoreManager& store_;
};

}  // namespace GameFramework::SettingsStore
