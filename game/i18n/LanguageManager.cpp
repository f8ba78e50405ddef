/*
 * Picks one of twenty text tables for the run and hands it out through a shared instance. A
 * language code is turned into an index, and that index selects both the stored code and the
 * table. The first request fixes the choice, from the override if one is stored and else from the
 * device, so an override has to come before it. Instance and override sit in the engine context,
 * while the tables are static and outlive both.
 */
#include "game/i18n/LanguageManager.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "game/i18n/LanguageTexts_bg.h"
#include "game/i18n/LanguageTexts_cs.h"
#include "game/i18n/LanguageTexts_da.h"
#include "game/i18n/LanguageTexts_de.h"
#include "game/i18n/LanguageTexts_el.h"
#include "game/i18n/LanguageTexts_en.h"
#include "game/i18n/LanguageTexts_es.h"
#include "game/i18n/LanguageTexts_fr.h"
#include "game/i18n/LanguageTexts_id.h"
#include "game/i18n/LanguageTexts_it.h"
#include "game/i18n/LanguageTexts_nl.h"
#include "game/i18n/LanguageTexts_pl.h"
#include "game/i18n/LanguageTexts_pt.h"
#include "game/i18n/LanguageTexts_ro.h"
#include "game/i18n/LanguageTexts_ru.h"
#include "game/i18n/LanguageTexts_th.h"
#include "game/i18n/LanguageTexts_tr.h"
#include "game/i18n/LanguageTexts_tw.h"
#include "game/i18n/LanguageTexts_vi.h"
#include "game/i18n/LanguageTexts_zh.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>

namespace Skyling::I18N {
namespace {

using namespace std::string_view_literals;

// Position ties a code to its table: index 5 is "de" here and &de in tables(). A new language
// needs the same place in both arrays and a larger size in both; a forgotten entry would compile
// and leave an empty code or a null table at the end.
constexpr std::array<std::string_view, 20> CODES = {
    "bg"sv, "cs"sv, "da"sv, "nl"sv, "fr"sv, "de"sv, "el"sv, "id"sv, "it"sv, "en"sv,
    "pl"sv, "pt"sv, "ro"sv, "ru"sv, "es"sv, "th"sv, "tr"sv, "vi"sv, "zh"sv, "tw"sv,
};

// Tables live until the app ends, so a reference handed out survives a reset.
const std::array<const LanguageTexts*, 20>& tables() {
    // Built on the first call of tables(), not at program start.
    static const LanguageTexts_bg bg;
    static const LanguageTexts_cs cs;
    static const LanguageTexts_da da;
    static const LanguageTexts_nl nl;
    static const LanguageTexts_fr fr;
    static const LanguageTexts_de de;
    static const LanguageTexts_el el;
    static const LanguageTexts_id id;
    static const LanguageTexts_it it;
    static const LanguageTexts_en en;
    static const LanguageTexts_pl pl;
    static const LanguageTexts_pt pt;
    static const LanguageTexts_ro ro;
    static const LanguageTexts_ru ru;
    static const LanguageTexts_es es;
    static const LanguageTexts_th th;
    static const LanguageTexts_tr tr;
    static const LanguageTexts_vi vi;
    static const LanguageTexts_zh zh;
    static const LanguageTexts_tw tw;
    // Same order as CODES.
    static const std::array<const LanguageTexts*, 20> all = {
        &bg, &cs, &da, &nl, &fr, &de, &el, &id, &it, &en, &pl, &pt, &ro, &ru, &es, &th, &tr, &vi, &zh, &tw,
    };
    return all;
}

// Only the input is folded, as the known codes are lower case: "DE" matches "de", while "de-AT"
// fails on its length.
std::optional<size_t> indexOf(std::string_view code) {
    for (size_t i = 0; i < CODES.size(); ++i) {
        const std::string_view known = CODES[i];
        // The size test has to come first, since std::equal reads as many characters from code as
        // known has. The cast matters too: std::tolower is undefined for a negative char.
        if (known.size() == code.size() &&
            std::equal(known.begin(), known.end(), code.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            return i;
        }
    }
    return std::nullopt;
}

struct ManagerState {
    std::unique_ptr<LanguageManager> instance;
    std::optional<size_t> overrideIndex;
};

// The engine context's: a run picks its language once.
ManagerState& state() {
    return Engine::Context::current().get<ManagerState>();
}

std::string codeList() {
    std::string list;
    for (std::string_view code : CODES) {
        if (!list.empty()) list += ' ';
        list += code;
    }
    return list;
}

}  // namespace

// Keeps a view and a pointer and copies neither text nor table, so both must outlive the instance.
// Entries of CODES and tables() do.
LanguageManager::LanguageManager(std::string_view code, const LanguageTexts& texts)
    : languageCode(code), languageTexts(&texts) {}

LanguageManager& LanguageManager::getInstance() {
    ManagerState& s = state();
    if (!s.instance) {
        // Both branches below replace this value, so 0 does not make "bg" a default.
        size_t index = 0;
        if (s.overrideIndex) {
            index = *s.overrideIndex;
        } else {
            // Every code the device mapping returns has a table; English guards the impossible case.
            index = indexOf(Engine::SystemLanguage::detect()).value_or(*indexOf("en"));
        }
        // make_unique could not reach the private constructor. Passing CODES[index] keeps the code
        // in its listed lower-case form, even if the override was given as "DE".
        s.instance.reset(new LanguageManager(CODES[index], *tables()[index]));
    }
    return *s.instance;
}

bool LanguageManager::setLanguageOverride(std::string_view code) {
    ManagerState& s = state();
    const std::optional<size_t> index = indexOf(code);
    if (!index) {
        Engine::Log::warning("language '" + std::string(code) +
                             "' has no text table; expected one of: " + codeList());
        return false;
    }
    // Tested after the lookup, so an unknown code is reported as unknown even when the texts are
    // already chosen.
    if (s.instance) {
        Engine::Log::warning("language '" + std::string(code) + "' requested after the texts were chosen ('" +
                             std::string(s.instance->languageCode) + "'); it takes effect at the next start");
        return false;
    }
    // Only the index is kept, so the caller's string may go away. Another valid call before first
    // use replaces it.
    s.overrideIndex = index;
    return true;
}

// Does not create the shared instance, so looking at a table leaves the run's language open.
const LanguageTexts* LanguageManager::tableForLanguage(std::string_view code) {
    const std::optional<size_t> index = indexOf(code);
    return index ? tables()[*index] : nullptr;
}

std::span<const std::string_view> LanguageManager::languageCodes() {
    return CODES;
}

std::string LanguageManager::format(std::string_view text, std::string_view arg0) {
    std::string out;
    // A starting size, not a limit: a text with two "{0}" can come out longer, and the string then
    // grows.
    out.reserve(text.size() + arg0.size());
    size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        // The argument is appended whole and not scanned again, so braces inside it stay as they
        // are. Scanning runs left to right: "{{0}}" gives "{", then "0", then "}", and so prints a
        // literal "{0}".
        if (rest.starts_with("{0}")) {
            out += arg0;
            i += 3;
        } else if (rest.starts_with("{{") || rest.starts_with("}}")) {
            out += rest[0];
            i += 2;
        } else {
            out += rest[0];
            i += 1;
        }
    }
    return out;
}

void LanguageManager::resetForTests() {
    ManagerState& s = state();
    // A reference from getInstance() dangles after this and must be fetched anew; texts and tables
    // already handed out stay valid.
    s.instance.reset();
    s.overrideIndex.reset();
}

}  // namespace Skyling::I18N
