#include "engine/platform/SystemLanguage.h"

#include "engine/platform/PlatformServices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

using namespace std::string_view_literals;

constexpr std::array<std::string_view, 20> SUPPORTED_CODES = {
    "bg"sv, "cs"sv, "da"sv, "nl"sv, "fr"sv, "de"sv, "el"sv, "id"sv, "it"sv, "en"sv,
    "pl"sv, "pt"sv, "ro"sv, "ru"sv, "es"sv, "th"sv, "tr"sv, "vi"sv, "zh"sv, "tw"sv,
};

// Languages whose table code is their own ISO 639-1 code.
constexpr std::array<std::string_view, 18> PLAIN_LANGUAGES = {
    "bg"sv, "cs"sv, "da"sv, "nl"sv, "fr"sv, "de"sv, "el"sv, "id"sv, "it"sv,
    "en"sv, "pl"sv, "pt"sv, "ro"sv, "ru"sv, "es"sv, "th"sv, "tr"sv, "vi"sv,
};

constexpr std::string_view ENGLISH = "en"sv;

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool allOf(std::string_view text, int (*test)(int)) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

struct ParsedLocale {
    std::string language;  // lower case
    std::string script;    // lower case, may be empty
    std::string region;    // lower case, may be empty
};

ParsedLocale parse(std::string_view name) {
    // POSIX names carry ".codeset" and "@modifier" after the language part.
    name = name.substr(0, name.find_first_of(".@"));

    ParsedLocale parsed;
    bool first = true;
    while (!name.empty()) {
        const size_t end = name.find_first_of("-_");
        const std::string_view subtag = name.substr(0, end);
        name = end == std::string_view::npos ? std::string_view{} : name.substr(end + 1);
        if (first) {
            parsed.language = lower(subtag);
            first = false;
            continue;
        }
        // A singleton starts an extension or private use; nothing after it names the language.
        if (subtag.size() == 1) break;
        if (subtag.size() == 4 && allOf(subtag, std::isalpha) && parsed.script.empty() &&
            parsed.region.empty()) {
            parsed.script = lower(subtag);
        } else if (((subtag.size() == 2 && allOf(subtag, std::isalpha)) ||
                    (subtag.size() == 3 && allOf(subtag, std::isdigit))) &&
                   parsed.region.empty()) {
            parsed.region = lower(subtag);
        }
    }
    return parsed;
}

std::string_view chineseTable(const ParsedLocale& locale) {
    // The script decides when it is given; the region only stands in for it.
    if (locale.script == "hans") return "zh"sv;
    if (locale.script == "hant") return "tw"sv;
    if (!locale.script.empty()) return ENGLISH;
    if (locale.region == "cn" || locale.region == "sg") return "zh"sv;
    if (locale.region == "tw" || locale.region == "hk" || locale.region == "mo") return "tw"sv;
    // Chinese with no hint of the script: neither table is a safe guess.
    return ENGLISH;
}

std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::string_view SystemLanguage::fromLocaleName(std::string_view localeName) {
    const ParsedLocale locale = parse(localeName);
    if (locale.language == "zh") return chineseTable(locale);
    // Indonesian is still reported under its withdrawn code by older systems.
    if (locale.language == "in") return "id"sv;
    for (std::string_view code : PLAIN_LANGUAGES) {
        if (locale.language == code) return code;
    }
    return ENGLISH;
}

std::string_view SystemLanguage::fromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = environmentValue(name);
        if (!value.empty()) return fromLocaleName(value);
    }
    return ENGLISH;
}

std::string_view SystemLanguage::detect() {
    const std::string name = PlatformServices::current().preferredLocale();
    return name.empty() ? fromEnvironment() : fromLocaleName(name);
}

std::span<const std::string_view> SystemLanguage::supportedCodes() {
    return SUPPORTED_CODES;
}

}  // namespace Engine
