/*
 * Checks how typed settings are turned into stored text and back. Reads are table driven: each
 * case puts one text, or nothing, under a key of a fresh in-memory store and expects a value, the
 * caller's default or a format error. Writes are checked against the exact stored text and then
 * read back through the same manager. The last test covers batches, where either every write stays
 * or none does.
 */
#include "game/framework/settings/DefaultSettingsStoreManager.h"

#include "engine/platform/MemoryPreferenceStore.h"
#include "game/framework/settings/SettingsFormatError.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <variant>

namespace {

using GameFramework::SettingsStore::DefaultSettingsStoreManager;
using GameFramework::SettingsStore::SettingsFormatError;
using IntList = std::vector<int32_t>;

// Markers for the two outcomes without a value: UseDefault means the read returns the default
// passed in, FormatError means it throws.
struct UseDefault {};
struct FormatError {};

// stored: the text under the key, or nullopt for a missing key.
template <typename Value>
struct ReadCase {
    std::optional<std::string> stored;
    std::variant<Value, UseDefault, FormatError> expected;
};

// Runs a read function over all cases. Two different defaults are passed for UseDefault, so a
// reader that returns a constant cannot pass: for integers, -1 must come back as -1 and 99 as 99.
template <typename Value, typename Read>
void checkReads(const std::vector<ReadCase<Value>>& cases, Value defaultA, Value defaultB, Read read) {
    for (const ReadCase<Value>& c : cases) {
        Engine::MemoryPreferenceStore prefs;
        // A missing key and an empty text are separate cases, so nothing is written when the
        // optional is empty.
        if (c.stored) prefs.setString("key", *c.stored);
        DefaultSettingsStoreManager store(prefs);
        const std::string where = "stored: " + c.stored.value_or("(missing)");

        if (const Value* value = std::get_if<Value>(&c.expected)) {
            EXPECT_EQ(read(store, defaultA), *value) << where;
        } else if (std::holds_alternative<UseDefault>(c.expected)) {
            EXPECT_EQ(read(store, defaultA), defaultA) << where;
            EXPECT_EQ(read(store, defaultB), defaultB) << where;
        } else {
            try {
                read(store, defaultA);
                // Records the failure without throwing, so the remaining cases still run.
                ADD_FAILURE() << "no format error, " << where;
            } catch (const SettingsFormatError& error) {
                EXPECT_EQ(error.key(), "key") << where;
                // A FormatError case must have a stored text, because it is dereferenced here; a
                // missing key belongs with UseDefault.
                EXPECT_EQ(error.storedText(), *c.stored) << where;
            }
        }
    }
}

// Letter case and surrounding whitespace are ignored, but whitespace inside the word is not. An
// empty text gives the default, while a single space is a format error.
TEST(DefaultSettingsStoreManager, ReadsBooleans) {
    checkReads<bool>(
        {
            {"True", true},
            {"False", false},
            {"true", true},
            {"false", false},
            {" \tTRUE \n", true},
            {"fAlSe", false},
            {"", UseDefault{}},
            {std::nullopt, UseDefault{}},
            {"yes", FormatError{}},
            {"1", FormatError{}},
            {"Truee", FormatError{}},
            {"T rue", FormatError{}},
            {" ", FormatError{}},
            {"\xff", FormatError{}},
        },
        true, false, [](DefaultSettingsStoreManager& store, bool d) { return store.getBool("key", d); });
}

// The whole text must be one decimal number in the 32-bit range, with optional whitespace around
// it and at most one sign. 2147483647 is read, one more is an error rather than a wrapped or
// clamped value, and 007 is 7, not octal.
TEST(DefaultSettingsStoreManager, ReadsIntegers) {
    checkReads<int32_t>(
        {
            {"0", 0},
            {"42", 42},
            {"-17", -17},
            {" 12 ", 12},
            {"\t-5\n", -5},
            {"007", 7},
            {"2147483647", INT32_MAX},
            {"-2147483648", INT32_MIN},
            {"", UseDefault{}},
            {std::nullopt, UseDefault{}},
            {"2147483648", FormatError{}},
            {"-2147483649", FormatError{}},
            {"99999999999999999999", FormatError{}},
            {"+5", 5},
            {"+-5", FormatError{}},
            {"++5", FormatError{}},
            {"1,000", FormatError{}},
            {"1 000", FormatError{}},
            {"12abc", FormatError{}},
            {"abc", FormatError{}},
            {"--5", FormatError{}},
            {"-", FormatError{}},
            {"- 5", FormatError{}},
            {"0x10", FormatError{}},
            {"1.5", FormatError{}},
            {" ", FormatError{}},
            {"\xd9\xa3", FormatError{}},  // ARABIC-INDIC DIGIT THREE
        },
        -1, 99, [](DefaultSettingsStoreManager& store, int32_t d) { return store.getInt("key", d); });
}

// Each piece between semicolons follows the integer rules, so " 1 ; 2 " gives 1 and 2. An empty or
// blank piece makes the whole list an error, also at the start or the end; no partial list is
// returned.
TEST(DefaultSettingsStoreManager, ReadsIntegerLists) {
    checkReads<IntList>(
        {
            {"0", IntList{0}},
            {"0;4;2", IntList{0, 4, 2}},
            {"-1;2147483647;-2147483648", IntList{-1, INT32_MAX, INT32_MIN}},
            {" 1 ; 2 ", IntList{1, 2}},
            {"", UseDefault{}},
            {std::nullopt, UseDefault{}},
            {"0;;3", FormatError{}},
            {"0;3;", FormatError{}},
            {";0", FormatError{}},
            {";", FormatError{}},
            {"0; ;3", FormatError{}},
            {"0;a", FormatError{}},
            {"0,3", FormatError{}},
            {"0;+3", IntList{0, 3}},
            {"0;2147483648", FormatError{}},
        },
        IntList{0}, IntList{},
        [](DefaultSettingsStoreManager& store, const IntList& d) { return store.getIntList("key", d); });
}

// Strings have no invalid form. An empty stored text is returned as it is, unlike for the other
// types, where it means the default.
TEST(DefaultSettingsStoreManager, GetStringReturnsTheStoredTextUnchanged) {
    Engine::MemoryPreferenceStore prefs;
    DefaultSettingsStoreManager store(prefs);
    EXPECT_EQ(store.getString("date", "default"), "default");
    prefs.setString("date", "");
    EXPECT_EQ(store.getString("date", "default"), "");
    prefs.setString("date", "  Montag, 3. Juni 2024 \xff ");
    EXPECT_EQ(store.getString("date", "default"), "  Montag, 3. Juni 2024 \xff ");
}

TEST(DefaultSettingsStoreManager, WritesTheStoredFormatsAndReadsThemBack) {
    Engine::MemoryPreferenceStore prefs;
    DefaultSettingsStoreManager store(prefs);

    const std::pair<bool, std::string> bools[] = {{true, "True"}, {false, "False"}};
    for (const auto& [value, text] : bools) {
        ASSERT_TRUE(store.saveBool("b", value));
        EXPECT_EQ(prefs.getString("b"), text);
        // The default is the opposite of the saved value, so a read that fell back to it would
        // fail.
        EXPECT_EQ(store.getBool("b", !value), value);
    }

    const std::pair<int32_t, std::string> ints[] = {
        {0, "0"}, {-25, "-25"}, {1000, "1000"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
    for (const auto& [value, text] : ints) {
        ASSERT_TRUE(store.saveInt("i", value));
        EXPECT_EQ(prefs.getString("i"), text);
        EXPECT_EQ(store.getInt("i", 12345), value);
    }

    const std::pair<IntList, std::string> lists[] = {
        {{}, ""}, {{7}, "7"}, {{0, 4, 2}, "0;4;2"}, {{-1, -2, INT32_MIN}, "-1;-2;-2147483648"}};
    for (const auto& [value, text] : lists) {
        ASSERT_TRUE(store.saveIntList("l", value));
        EXPECT_EQ(prefs.getString("l"), text);
        EXPECT_EQ(DefaultSettingsStoreManager::intListToString(value), text);
        // An empty list is stored as an empty text, which getIntList takes for "use the default"
        // and parseIntList refuses. It is therefore the one list that does not survive a round
        // trip.
        if (!value.empty()) {
            EXPECT_EQ(DefaultSettingsStoreManager::parseIntList(text), value);
        }
    }
    EXPECT_THROW(DefaultSettingsStoreManager::parseIntList(""), SettingsFormatError);

    ASSERT_TRUE(store.saveString("s", " as is "));
    EXPECT_EQ(prefs.getString("s"), " as is ");
}

TEST(DefaultSettingsStoreManager, SaveBatchIsOneTransaction) {
    Engine::MemoryPreferenceStore prefs;
    DefaultSettingsStoreManager store(prefs);
    // The writes inside the function are committed together when it returns, and the result tells
    // whether that worked.
    EXPECT_TRUE(store.saveBatch([&] {
        store.saveInt("a", 1);
        store.saveInt("b", 2);
    }));
    EXPECT_EQ(prefs.entries().size(), 2u);

    EXPECT_THROW(store.saveBatch([&] {
        store.saveInt("a", 10);
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    // The exception reaches the caller, and the 10 written before it is rolled back, so the 1 from
    // the first batch is still there.
    EXPECT_EQ(store.getInt("a", 0), 1);
}

}  // namespace
