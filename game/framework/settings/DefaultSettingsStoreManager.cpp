/*
 * Converts between typed settings and the text kept in a preference store. The typed get
 * operations fetch the text, give the default when it is empty and otherwise run a parser; the
 * parsers return nullopt for bad input, and the get turns that into a SettingsFormatError. The
 * save operations turn the value into text and return the store's own result, and saveBatch wraps
 * a run of them in one transaction.
 */
#include "game/framework/settings/DefaultSettingsStoreManager.h"

#include "game/framework/settings/SettingsFormatError.h"

#include <charconv>
#include <optional>

namespace GameFramework::SettingsStore {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
constexpr std::string_view BOOLEAN = "boolean";
constexpr std::string_view INTEGER = "integer";
constexpr std::string_view INTEGER_LIST = "integer list";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    // Text of nothing but white space ends here; substr would throw if given npos as its start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

// Folds only ASCII letters, whatever the locale, and only in text, so lowerCaseWord must already
// be in lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCaseWord) {
    if (text.size() != lowerCaseWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCaseWord[i]) return false;
    }
    return true;
}

std::optional<bool> parseBool(std::string_view text) {
    text = trimmed(text);
    if (equalsIgnoringCase(text, "true")) return true;
    if (equalsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

// One leading sign is accepted ("+5" is 5); from_chars then takes exactly
// [-]digits: no white space inside, no grouping, and reports overflow.
std::optional<int32_t> parseInt(std::string_view text) {
    text = trimmed(text);
    // from_chars does not take a leading '+', so it is removed here. The test of the second
    // character keeps "+-5" from being read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The comparison with end catches trailing junk: "12a" yields 12 but stops before the 'a', so
    // it is refused.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::vector<int32_t>> tryParseIntList(std::string_view text) {
    std::vector<int32_t> list;
    for (std::size_t start = 0;;) {
        const std::size_t separator = text.find(DefaultSettingsStoreManager::LIST_SEPARATOR, start);
        // For the last piece separator is npos; the length is then huge and substr cuts it at the
        // end of the text.
        const std::optional<int32_t> value = parseInt(text.substr(start, separator - start));
        // One bad piece rejects the whole list: "1;;3" and "1;2;" both fail on an empty piece.
        if (!value) return std::nullopt;
        list.push_back(*value);
        if (separator == std::string_view::npos) return list;
        start = separator + 1;
    }
}

}  // namespace

DefaultSettingsStoreManager::DefaultSettingsStoreManager(Engine::PreferenceStore& store) : store_(store) {}

std::string DefaultSettingsStoreManager::getString(std::string_view key,
                                                   std::string_view defaultValue) const {
    return store_.getString(key, defaultValue);
}

bool DefaultSettingsStoreManager::getBool(std::string_view key, bool defaultValue) const {
    const std::string text = store_.getString(key);
    if (text.empty()) return defaultValue;
    // Tests whether a value was parsed, not the value itself, so a stored "False" returns false
    // instead of reaching the throw.
    if (const std::optional<bool> value = parseBool(text)) return *value;
    throw SettingsFormatError(key, text, BOOLEAN);
}

int32_t DefaultSettingsStoreManager::getInt(std::string_view key, int32_t defaultValue) const {
    const std::string text = store_.getString(key);
    if (text.empty()) return defaultValue;
    if (const std::optional<int32_t> value = parseInt(text)) return *value;
    throw SettingsFormatError(key, text, INTEGER);
}

std::vector<int32_t> DefaultSettingsStoreManager::getIntList(std::string_view key,
                                                             const std::vector<int32_t>& defaultValue) const {
    const std::string text = store_.getString(key);
    // An empty list is saved as empty text, so it also reads back as the default.
    if (text.empty()) return defaultValue;
    if (std::optional<std::vector<int32_t>> list = tryParseIntList(text)) return std::move(*list);
    throw SettingsFormatError(key, text, INTEGER_LIST);
}

bool DefaultSettingsStoreManager::saveString(std::string_view key, std::string_view value) {
    return store_.setString(key, value);
}

bool DefaultSettingsStoreManager::saveBool(std::string_view key, bool value) {
    return store_.setString(key, value ? "True" : "False");
}

bool DefaultSettingsStoreManager::saveInt(std::string_view key, int32_t value) {
    return store_.setString(key, std::to_string(value));
}

bool DefaultSettingsStoreManager::saveIntList(std::string_view key, const std::vector<int32_t>& value) {
    return store_.setString(key, intListToString(value));
}

bool DefaultSettingsStoreManager::saveBatch(const std::function<void()>& writes) {
    // The saves made by writes use this same store and so fall inside the batch. If writes throws,
    // commit is skipped and the batch is destroyed uncommitted.
    Engine::PreferenceStore::Batch batch(store_);
    writes();
    return batch.commit();
}

std::vector<int32_t> DefaultSettingsStoreManager::parseIntList(std::string_view intListString) {
    if (std::optional<std::vector<int32_t>> list = tryParseIntList(intListString)) return std::move(*list);
    throw SettingsFormatError({}, intListString, INTEGER_LIST);
}

std::string DefaultSettingsStoreManager::intListToString(const std::vector<int32_t>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Placed before each item but the first: {1, 2, 3} gives "1;2;3", with no empty piece at
        // the end for the parser to refuse.
        if (i > 0) text += LIST_SEPARATOR;
        text += std::to_string(list[i]);
    }
    return text;
}

}  // namespace GameFramework::SettingsStore
