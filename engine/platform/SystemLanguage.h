#pragma once

#include <span>
#include <string_view>

namespace Engine {

// The language the device reports, reduced to one of the game's table codes.
// Codes are the ISO 639-1 codes of the supported languages, except Chinese:
// "zh" is simplified script and "tw" traditional script. Anything else is "en".
class SystemLanguage {
public:
    // The platform's preferred locale, else the locale environment. The
    // returned view points to static storage.
    static std::string_view detect();

    // The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty, mapped;
    // "en" when none is.
    static std::string_view fromEnvironment();

    // Maps a locale name, POSIX ("zh_TW.UTF-8", "de_DE@euro") or BCP 47
    // ("zh-Hant-HK", "es-419"), to a table code.
    static std::string_view fromLocaleName(std::string_view localeName);

    // Every code fromLocaleName can return, "en" included.
    static std::span<const std::string_view> supportedCodes();
};

}  // namespace Engine
