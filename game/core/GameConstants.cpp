/*
 * Checks the build settings at compile time and builds five link texts at run time. Four are
 * decoded from Base64 text that a static_assert has already accepted; the fifth joins a fixed
 * prefix to the app's package identifier. The two service keys are only checked here, as the
 * header defines them directly from the settings.
 */
#include "game/core/GameConstants.h"

#include <string_view>

#include "engine/platform/AppInfo.h"
#include "game/core/Helper.h"

namespace {

// constexpr so that static_assert can call it. The length must match exactly, and each character
// must pass the given test; one upper-case letter fails isLowerHex, for instance.
constexpr bool allOf(std::string_view text, size_t length, bool (*accepted)(char)) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!accepted(c)) return false;
    }
    return true;
}

constexpr bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
constexpr bool isUpperOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Runs during static initialisation, so packageIdentifier() has to work before main() starts.
std::string storeLink() {
    return "market://details?id=" + std::string(Engine::AppInfo::packageIdentifier());
}

}  // namespace

// Build settings are checked here so that a bad value stops the build rather
// than the game's start.
static_assert(Helper::isBase64(BuildSettings::INSTAGRAM_URL_B64),
              "SKYLING_INSTAGRAM_URL_B64 is not valid Base64");
static_assert(Helper::isBase64(BuildSettings::TIKTOK_URL_B64), "SKYLING_TIKTOK_URL_B64 is not valid Base64");
static_assert(Helper::isBase64(BuildSettings::TERMS_URL_B64), "SKYLING_TERMS_URL_B64 is not valid Base64");
static_assert(Helper::isBase64(BuildSettings::PRIVACY_URL_B64),
              "SKYLING_PRIVACY_URL_B64 is not valid Base64");
static_assert(allOf(BuildSettings::IRONSOURCE_APP_KEY, 8, isLowerHex),
              "SKYLING_IRONSOURCE_APP_KEY must be 8 lower-case hexadecimal characters");
static_assert(allOf(BuildSettings::TENJIN_API_KEY, 32, isUpperOrDigit),
              "SKYLING_TENJIN_API_KEY must be 32 upper-case letters and digits");

// Initialised in this order within this file.
const std::string GameConstants::VANTOR_APPS_INSTAGRAM_URL =
    Helper::base64decode(BuildSettings::INSTAGRAM_URL_B64);
// Decoding yields a std::string at run time, which is why these members are const and defined
// here, not constexpr in the header.
const std::string GameConstants::VANTOR_APPS_TIKTOK_URL = Helper::base64decode(BuildSettings::TIKTOK_URL_B64);
const std::string GameConstants::VANTOR_APPS_TERMS_URL = Helper::base64decode(BuildSettings::TERMS_URL_B64);
const std::string GameConstants::VANTOR_APPS_PRIVACY_URL =
    Helper::base64decode(BuildSettings::PRIVACY_URL_B64);
const std::string GameConstants::RATE_LINK_GOOGLE_PLAY = storeLink();
