#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "BuildSettings.h"
#include "engine/core/Color32.h"
#include "engine/core/NameHash.h"
#include "engine/render/SortingLayers.h"

// Tuning values, physics layers, animation parameters, view names and wait
// times, preference keys, analytics event names, shop values, rating levels
// and web links.
//
// Everything that can be is computed at compile time (hashes, the sorting
// layer, vectors, colours). Only the texts built at run time (the decoded
// links and the store link) are dynamic; GameConstants.cpp initialises them
// in this order: links (Instagram, TikTok, terms, privacy), then the store
// link. They are valid from the start of main(); reading them from another
// file's static initialiser is not supported.
class GameConstants {
public:
    // Levels and movement.
    static constexpr int32_t NUMBER_OF_LEVELS = 15;
    static constexpr float PLAYER_RUN_SPEED = 9.0f;
    static constexpr float MIN_FALL_SPEED =
        3.7f;  // MAX_FALL_SPEED - BALLOONS_MULTIPLE_MAX * FALL_SPEED_MULTIPLE
    static constexpr float MAX_FALL_SPEED = 12.0f;
    static constexpr float BALLOONS_MULTIPLE_MAX = 30.0f;
    static constexpr float FALL_SPEED_MULTIPLE = 0.27666667f;  // (12 - 3.7) / 30
    static constexpr float FALL_ACCELERATION = 7.0f;
    static constexpr float TOUCH_INPUT_WORLD_MAPPING = 14.0f;
    static constexpr float NAV_MESH_MAX_DISTANCE = 0.15f;
    static constexpr int32_t NAV_MESH_PLATFORM_AREA_CODE = 0;
    static constexpr int32_t NAV_MESH_BRIDGE_AREA_CODE = 3;
    static constexpr int32_t NAV_MESH_BRIDGE_MASK = 1 << NAV_MESH_BRIDGE_AREA_CODE;
    static constexpr float PATH_WIDTH = 6.0f;
    static constexpr int32_t BALLOONS_START_DEFAULT = 4;
    static constexpr int32_t BALLOONS_Y_OFFSET = 3;
    static constexpr float BALLOON_LINE_WIDTH = 0.02f;
    static constexpr float BALLOON_COLLECTING_SPEED = 20.0f;
    static constexpr float SHOOTING_ARROW_SPEED = 14.0f;
    static constexpr float BALLOON_START_SUCK_SPEED = 8.0f;
    static constexpr float BALLOON_SUCK_ACCELARATION = 10.0f;
    static constexpr float POP_BALLOON_ANIMATION_LENGTH = 0.7f;
    static constexpr float GEM_COLLECT_ANIMATION_LENGTH = 0.5f;

    // Physics layers.
    static constexpr int32_t UI_LAYER = 5;
    static constexpr int32_t PLAYER_LAYER = 10;
    static constexpr int32_t BALLON_LAYER = 11;
    static constexpr int32_t CUBES_ENEMY_LAYER = 12;
    static constexpr int32_t FANS_ENEMY_LAYER = 13;
    static constexpr int32_t SPIKE_ENEMY_LAYER = 14;
    static constexpr int32_t WALL_ENEMY_LAYER = 15;
    static constexpr int32_t GEM_LAYER = 17;
    static constexpr int32_t LEVEL_COMPLETED_LAYER = 20;

    // Animator trigger names.
    static constexpr const char* SHOOT_ANIMATION_PARAM_NAME = "shoot";
    static constexpr const char* PUSH_BUTTON_ANIMATION_PARAM_NAME = "push";
    static constexpr const char* BALLOON_EXPLODE_ANIMATION_PARAM_NAME = "pop";
    static constexpr const char* GEM_COLLECT_ANIMATION_PARAM_NAME = "collect";
    static constexpr const char* PLAYER_RUN_ANIMATION_PARAM_NAME = "run";
    static constexpr const char* PLAYER_FALL_ANIMATION_PARAM_NAME = "fall";
    static constexpr const char* PLAYER_DANCE_ANIMATION_PARAM_NAME = "dance";
    static constexpr const char* PLAYER_DEAD_GROUND_ANIMATION_PARAM_NAME = "deadGround";
    static constexpr const char* PLAYER_DEAD_AIR_ANIMATION_PARAM_NAME = "deadAir";
    // Animator parameters by hash.
    static constexpr int32_t VIEW_OPEN_ANIMATION_PARAMETER = Engine::nameHash("Open");
    static constexpr int32_t SETTINGS_ANIMATION_PARAMETER = Engine::nameHash("open");
    static constexpr int32_t SCORE_ANIMATION_TRIGGER_PARAMETER = Engine::nameHash("playScoreAnimation");

    // Views: keys, wait times in seconds, sorting.
    static constexpr const char* HOME_VIEW = "home_view";
    static constexpr const char* LEVEL_FAILED_VIEW = "level_failed_view";
    static constexpr const char* LEVEL_COMPLETED_VIEW = "level_completed_view";
    static constexpr const char* LEVEL_PROGRESS_VIEW = "level_progress_view";
    static constexpr const char* RATE_VIEW = "rate_view";
    static constexpr const char* GDPR_VIEW = "gdpr_view";
    static constexpr const char* SHOP_VIEW = "shop_view";
    static constexpr const char* SCORE_VIEW = "score_view";
    static constexpr float HOME_VIEW_OPEN_WAIT_TIME = 0.2f;
    static constexpr float LEVEL_FAILED_OPEN_WAIT_TIME = 0.5f;
    static constexpr float LEVEL_COMPLETED_OPEN_WAIT_TIME = 0.8f;
    static constexpr float RATE_OPEN_WAIT_TIME = 0.8f;
    static constexpr float VIEW_CLOSE_ANIMATION_LENGTH = 0.4f;
    static constexpr int32_t VIEWS_SORTING_LAYER = Engine::SortingLayers::nameToId("Views");
    static constexpr int32_t SCORE_VIEW_SORTING_LAYER = 800;  // sorting order within the views layer
    static constexpr int32_t GDPR_VIEW_SORTING_LAYER = 900;   // sorting order within the views layer

    // Coins and score.
    static constexpr glm::vec3 COINS_REWARD_EFFECT_POSITION{0.0f, 0.0f, 90.0f};
    static constexpr int32_t COINS_REWARD_EFFECTMAX_COINS = 80;
    static constexpr float SCORE_ANIMATION_WAIT = 0.7f;
    static constexpr float SCORE_ANIMATION_DURATION = 1.2f;

    // Shop.
    static constexpr glm::vec3 SHOP_PLATFORM_POSITION{0.0f, 3.7f, 95.0f};
    static constexpr float SHOP_PLATFORM_ITEM_SCALE = 3.0f;
    static constexpr int32_t SHOP_PAGE_ITEMS = 9;
    static constexpr Engine::Color32 SHOP_TAB_SELECTED_COLOR{255, 0, 0, 255};
    static constexpr Engine::Color32 SHOP_TAB_UNSELECTED_COLOR{128, 128, 128, 255};
    static constexpr Engine::Color32 SHOP_ITEM_SELECTED_COLOR{108, 0, 128, 255};
    static constexpr Engine::Color32 SHOP_ITEM_UNSELECTED_COLOR{255, 255, 255, 255};
    static constexpr Engine::Color32 SHOP_ITEM_LOCKED_BORDER_COLOR{255, 255, 255, 255};
    static constexpr float SHOP_LOTTERY_WAIT_START_TIME = 0.1f;
    static constexpr float SHOP_LOTTERY_WAIT_END_TIME = 1.0f;
    static constexpr float SHOP_LOTTERY_DURATION = 2.5f;
    static constexpr int32_t SHOP_ITEM_COST = 1000;
    static constexpr int32_t SHOP_REWARDED_VIDEO_COINS = 500;

    // Preference keys.
    static constexpr const char* PREFS_GAME_STATE_SCORE_INT = "score";
    static constexpr const char* PREFS_GAME_STATE_LEVEL_INT = "level";
    static constexpr const char* PREFS_GAME_STATE_LEVEL_DISPLAY_INT = "level_display";
    static constexpr const char* PREFS_CURRENT_PLEAYER_ITEM_INT = "current_player_item";
    static constexpr const char* PREFS_OWNED_PLEAYER_ITEMS_LIST = "owned_player_items";
    static constexpr const char* PREFS_ACCEPTED_GDPR_BOOL = "accepted_gdpr";
    static constexpr const char* PREFS_ACCEPTED_GDPR_DATE_STRING = "accepted_gdpr_date";
    static constexpr const char* PREFS_SETTING_VIBRATE_BOOL = "vibrate";
    static constexpr const char* PREFS_APP_RATED_BOOL = "rate_app_rated";

    // Analytics event names.
    static constexpr const char* ANALYTICS_LEVEL_START_EVENT = "Level Start";
    static constexpr const char* ANALYTICS_LEVEL_COMPLETED_EVENT = "Level Completed";
    static constexpr const char* ANALYTICS_LEVEL_FAILED_EVENT = "Level Failed";
    static constexpr const char* ANALYTICS_BUTTON_CLICK_SHOP_EVENT = "Button Click Shop";
    static constexpr const char* ANALYTICS_BUTTON_CLICK_SHOP_BUY_ITEM_EVENT = "Button Click Shop Buy Item";
    static constexpr const char* ANALYTICS_BUTTON_CLICK_SHOP_GET_COINS_EVENT = "Button Click Shop Get Coins";

    // Rating and web links.
    static constexpr std::array<int32_t, 2> RATE_AFTER_LEVELS{5, 15};  // values of `level`
    static const std::string VANTOR_APPS_INSTAGRAM_URL;
    static const std::string VANTOR_APPS_TIKTOK_URL;
    static const std::string VANTOR_APPS_TERMS_URL;
    static const std::string VANTOR_APPS_PRIVACY_URL;
    static const std::string RATE_LINK_GOOGLE_PLAY;  // "market://details?id=" + package identifier

    // Service keys, values of the build.
    static constexpr const char* IRONSOURCE_APP_KEY = BuildSettings::IRONSOURCE_APP_KEY;  // 8 lower-case hex
    static constexpr const char* TENJIN_API_KEY =
        BuildSettings::TENJIN_API_KEY;  // 32 upper-case letters/digits

    GameConstants() = delete;
};
