#pragma once

#include "game/i18n/LanguageTexts.h"

#include <span>
#include <string>
#include <string_view>

namespace Skyling::I18N {

// Holds the text table of this run. The language is chosen once, when the
// shared instance is created on first request, and never revised: a language
// change on the device takes effect at the next start.
class LanguageManager {
public:
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // The shared instance; the first call picks the table (the override if one
    // is set, else the device language).
    static LanguageManager& getInstance();

    const LanguageTexts& getLanguageTexts() const { return *languageTexts; }
    // The code of the chosen table ("en", "de", "zh", "tw", ...).
    std::string_view getLanguageCode() const { return languageCode; }

    // Fixes the language before first use (the runner's --language). Codes are
    // matched without regard to case. Returns false, logging why, and changes
    // nothing when the code has no table or the table is already chosen.
    static bool setLanguageOverride(std::string_view code);

    // The table of a code, or nullptr when there is none.
    static const LanguageTexts* tableForLanguage(std::string_view code);
    // The twenty codes that have a table.
    static std::span<const std::string_view> languageCodes();

    // Composite formatting with one argument: every "{0}" becomes arg0, "{{"
    // and "}}" become single braces. Anything else, including other or broken
    // placeholders, is copied as it stands.
    static std::string format(std::string_view text, std::string_view arg0);

    // Drops the shared instance and the override so the next request chooses again.
    static void resetForTests();

private:
    LanguageManager(std::string_view code, const LanguageTexts& texts);

    std::string_view languageCode;
    const LanguageTexts* languageTexts;
};

}  // namespace Skyling::I18N
