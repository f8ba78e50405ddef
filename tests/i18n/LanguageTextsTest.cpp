/*
 * Checks the text tables behind the language codes that LanguageManager lists. A constant array of
 * named getters lets one loop read a whole table, and table() turns a code into its table or
 * throws. Some tests walk codes times keys for properties that hold in each language, such as
 * valid UTF-8, placeholders and line breaks; others pin exact strings, and the last compares the
 * tables with each other. The tests share only constant data, so they can run in any order.
 */
#include "game/i18n/LanguageManager.h"
#include "game/i18n/LanguageTexts.h"
#include "game/i18n/LanguageTexts_en.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Skyling::I18N::LanguageManager;
using Skyling::I18N::LanguageTexts;

using Getter = std::string_view (LanguageTexts::*)() const;

// Pairs a getter with its spelled-out name, because a member pointer can't tell a failure message
// which text is wrong.
struct Key {
    const char* name;
    Getter get;
};

// The loops over keys see only the getters listed here, so a new text needs a row. The size must
// match the rows: fewer than 24 would leave null getters at the end that the loops would then
// call, and more would not compile. Keep the order in step with the list in EnglishTableIsExact,
// which takes its failure names from here by index.
const std::array<Key, 24> KEYS = {{
    {"hold_to_play_key", &LanguageTexts::hold_to_play_key},
    {"level_key", &LanguageTexts::level_key},
    {"bonus_level_key", &LanguageTexts::bonus_level_key},
    {"completed_key", &LanguageTexts::completed_key},
    {"continue_key", &LanguageTexts::continue_key},
    {"restart_key", &LanguageTexts::restart_key},
    {"level_completed_key", &LanguageTexts::level_completed_key},
    {"claim_key", &LanguageTexts::claim_key},
    {"reward_key", &LanguageTexts::reward_key},
    {"retry_key", &LanguageTexts::retry_key},
    {"gdpr_title_key", &LanguageTexts::gdpr_title_key},
    {"gdpr_body_key", &LanguageTexts::gdpr_body_key},
    {"gdpr_footer_key", &LanguageTexts::gdpr_footer_key},
    {"gdpr_accept_button_key", &LanguageTexts::gdpr_accept_button_key},
    {"gdpr_ok_button_key", &LanguageTexts::gdpr_ok_button_key},
    {"gdpr_terms_key", &LanguageTexts::gdpr_terms_key},
    {"gdpr_privacy_key", &LanguageTexts::gdpr_privacy_key},
    {"rate_title_key", &LanguageTexts::rate_title_key},
    {"rate_button_key", &LanguageTexts::rate_button_key},
    {"rate_later_key", &LanguageTexts::rate_later_key},
    {"shop_common_key", &LanguageTexts::shop_common_key},
    {"shop_rare_key", &LanguageTexts::shop_rare_key},
    {"shop_secret_key", &LanguageTexts::shop_secret_key},
    {"shop_coming_soon_key", &LanguageTexts::shop_coming_soon_key},
}};

// Names the keys whose text takes a value at {0}. A key that gains a placeholder must be added
// here, or the placeholder test takes its no-braces branch and fails. The views compare
// characters, not pointers.
bool hasPlaceholder(std::string_view name) {
    return name == std::string_view("level_completed_key") || name == std::string_view("gdpr_title_key") ||
           name == std::string_view("gdpr_body_key");
}

const LanguageTexts& table(std::string_view code) {
    const LanguageTexts* texts = LanguageManager::tableForLanguage(code);
    // Throwing keeps a null pointer from becoming a reference; GoogleTest reports the exception as
    // a failure of the running test, with the code in the message.
    if (texts == nullptr) throw std::runtime_error("no table for " + std::string(code));
    return *texts;
}

// Counts matches that don't overlap, because the search resumes after the whole match: "aa" occurs
// once in "aaa". The part must not be empty, or the search would find the same place forever.
size_t occurrences(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Returns the offset of the first bad byte, or npos.
size_t firstInvalidUtf8(std::string_view text) {
    // Read as unsigned, since plain char may be signed: 0xC3 would then be negative and pass the
    // ASCII test below.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = bytes[i];
        size_t length = 0;
        uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte's high bits give the length and its low bits the top of the code
            // point: 0xC3 means two bytes and contributes 3.
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // A continuation byte with no lead before it, or a byte from 0xF8 up, can't start a
            // character.
            return i;
        }
        // Must come before the continuation bytes are read. For "ab\xC3" the lead is at 2 and
        // needs two bytes, but 4 is past the size of 3, so the answer is 2.
        if (i + length > text.size()) return i;
        for (size_t k = 1; k < length; ++k) {
            // The offset returned is that of the lead byte, not of the continuation that failed:
            // in "\xE9t\xE9" the 't' is wrong, yet the result is 0.
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
            // Each continuation adds six bits: C3 84 gives (3 << 6) | 4 = 0xC4, which is Ä.
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. The first two entries
        // only fill the index, as length is 2 to 4 here. C0 AF decodes to 0x2F, below 0x80, so it
        // is overlong.
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 to 0x110000, one past the
        // limit. U+FFFD is well-formed, but it is refused too: decoders put it where they lost a
        // character, so in a table it marks damaged text.
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint == 0xFFFD) {
            return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

// Tries the checker itself first, because the table test below is worth nothing if it lets broken
// bytes through. Each bad sample reaches a different rejection.
TEST(LanguageTexts, ValidatorRejectsBrokenUtf8) {
    EXPECT_EQ(firstInvalidUtf8("ÄÖ 级别 ภาษา"), std::string_view::npos);
    EXPECT_EQ(firstInvalidUtf8("ab\xC3"), 2u);            // cut short
    EXPECT_EQ(firstInvalidUtf8("\xC0\xAF"), 0u);          // overlong
    EXPECT_EQ(firstInvalidUtf8("x\xED\xA0\x80"), 1u);     // surrogate
    EXPECT_EQ(firstInvalidUtf8("\xF4\x90\x80\x80"), 0u);  // above U+10FFFF
    EXPECT_EQ(firstInvalidUtf8("\xE9t\xE9"), 0u);         // Latin-1
}

TEST(LanguageTexts, EveryTableHasEveryKeyAsCleanUtf8) {
    for (std::string_view code : LanguageManager::languageCodes()) {
        const LanguageTexts& texts = table(code);
        for (const Key& key : KEYS) {
            const std::string_view text = (texts.*key.get)();
            // Adds the code and key, such as "de.level_key", to failures inside this pass of the
            // loop, so the checks below need no message of their own.
            SCOPED_TRACE(std::string(code) + "." + key.name);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(firstInvalidUtf8(text), std::string_view::npos);
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
            // Unsigned again, so that bytes of multi-byte characters count as 0x80 and up and not
            // as negative control characters. A newline is the one control character a text may
            // hold; the cast to int prints the number of a bad one.
            for (unsigned char c : text) {
                if (c < 0x20) {
                    EXPECT_EQ(c, '\n') << "control character " << int(c);
                }
            }
        }
    }
}

TEST(LanguageTexts, PlaceholderOnlyInItsThreeKeysAndFilledEverywhere) {
    for (std::string_view code : LanguageManager::languageCodes()) {
        const LanguageTexts& texts = table(code);
        for (const Key& key : KEYS) {
            const std::string_view text = (texts.*key.get)();
            SCOPED_TRACE(std::string(code) + "." + key.name);
            if (hasPlaceholder(key.name)) {
                EXPECT_EQ(occurrences(text, "{0}"), 1u);
                // The value is a digit, one byte long, which the size check below relies on.
                const std::string filled = LanguageManager::format(text, "7");
                EXPECT_EQ(filled.find("{0}"), std::string::npos);
                // Compared with the count in the unfilled text, so a translation that already
                // holds a 7 still passes.
                EXPECT_EQ(occurrences(filled, "7"), occurrences(text, "7") + 1) << filled;
                // Three bytes of "{0}" become one, so "LEVEL {0} COMPLETED" shrinks from 19 bytes
                // to 17. Any other size means that formatting dropped or added something else.
                EXPECT_EQ(filled.size(), text.size() - 2);
            } else {
                // No braces at all: a stray one would be a broken placeholder if the text were ever
                // formatted.
                EXPECT_EQ(text.find_first_of("{}"), std::string_view::npos);
            }
        }
    }
}

// Builds the English table directly, so these rows hold whatever the manager returns for "en".
TEST(LanguageTexts, EnglishTableIsExact) {
    const Skyling::I18N::LanguageTexts_en en;
    const std::pair<Getter, std::string_view> expected[] = {
        {&LanguageTexts::hold_to_play_key, "HOLD\nTO PLAY"},
        {&LanguageTexts::level_key, "LEVEL"},
        {&LanguageTexts::bonus_level_key, "BONUS LEVEL"},
        {&LanguageTexts::completed_key, "COMPLETED"},
        {&LanguageTexts::continue_key, "CONTINUE?"},
        {&LanguageTexts::restart_key, "TAP TO RESTART"},
        {&LanguageTexts::level_completed_key, "LEVEL {0} COMPLETED"},
        {&LanguageTexts::claim_key, "CLAIM"},
        {&LanguageTexts::reward_key, "REWARD"},
        {&LanguageTexts::retry_key, "RETRY"},
        {&LanguageTexts::gdpr_title_key, "{0} GDPR"},
        {&LanguageTexts::gdpr_body_key,
         "By using {0} you agree to the Terms of Use and Privacy Policy. You give us hereby consent to "
         "process "
         "your personal data in accordance with the Privacy Policy including providing them to our partners "
         "such "
         "as IronSource and its partners to show interest-based ads."},
        {&LanguageTexts::gdpr_footer_key,
         "By accepting you are confirming that you are over the age of 16. You can withdraw your consent at "
         "any "
         "time from within Settings in the game."},
        {&LanguageTexts::gdpr_accept_button_key, "I ACCEPT"},
        {&LanguageTexts::gdpr_ok_button_key, "OK"},
        {&LanguageTexts::gdpr_terms_key, "Terms of Use"},
        {&LanguageTexts::gdpr_privacy_key, "Privacy Policy"},
        {&LanguageTexts::rate_title_key, "Do you like the game? Please rate us!"},
        {&LanguageTexts::rate_button_key, "RATE"},
        {&LanguageTexts::rate_later_key, "LATER"},
        {&LanguageTexts::shop_common_key, "COMMON"},
        {&LanguageTexts::shop_rare_key, "RARE"},
        {&LanguageTexts::shop_secret_key, "SECRET"},
        {&LanguageTexts::shop_coming_soon_key, "COMING SOON"},
    };
    // Has to be an ASSERT: the loop uses one index for both arrays, and a shorter expected list
    // would be read past its end.
    ASSERT_EQ(std::size(expected), KEYS.size());
    for (size_t i = 0; i < KEYS.size(); ++i) {
        // The getter comes from the expected row and only the name from KEYS, so rows in a
        // different order would compare correctly but report the wrong key.
        EXPECT_EQ((en.*expected[i].first)(), expected[i].second) << KEYS[i].name;
    }
    EXPECT_EQ(LanguageManager::format(en.level_completed_key(), "7"), "LEVEL 7 COMPLETED");
}

TEST(LanguageTexts, FixedRowsOfOtherTables) {
    EXPECT_EQ(table("de").hold_to_play_key(), "HALTEN, UM ZU SPIELEN");
    EXPECT_EQ(table("de").level_completed_key(), "LEVEL {0} ABGESCHLOSSEN");
    EXPECT_EQ(table("zh").level_completed_key(), "级别{0}已完成");
    // A two-digit value, in a text with no spaces around the placeholder.
    EXPECT_EQ(LanguageManager::format(table("zh").level_completed_key(), "12"), "级别12已完成");
    // The bg and ru tables hold these words in English. Pinning them makes a later translation
    // show up here as a deliberate change.
    EXPECT_EQ(table("bg").rate_button_key(), "RATE");
    EXPECT_EQ(table("ru").shop_rare_key(), "RARE");
    EXPECT_EQ(table("ru").shop_secret_key(), "SECRET");
    for (std::string_view code : LanguageManager::languageCodes()) {
        EXPECT_EQ(table(code).gdpr_title_key(), "{0} GDPR") << code;
        EXPECT_NE(table(code).gdpr_body_key().find("IronSource"), std::string_view::npos) << code;
    }
}

TEST(LanguageTexts, OnlyTheEnglishPlayPromptHasTwoLines) {
    for (std::string_view code : LanguageManager::languageCodes()) {
        const LanguageTexts& texts = table(code);
        for (const Key& key : KEYS) {
            const size_t breaks = occurrences((texts.*key.get)(), "\n");
            // Member pointers compare equal when they name the same function, so this is true for
            // a single pair of code and key.
            const bool englishPrompt = code == "en" && key.get == &LanguageTexts::hold_to_play_key;
            EXPECT_EQ(breaks, englishPrompt ? 1u : 0u) << code << "." << key.name;
        }
    }
}

// Catches a table left in English or pasted from a neighbour.
TEST(LanguageTexts, TablesAreTranslated) {
    const LanguageTexts& en = table("en");
    // Whole sentences, because short labels may rightly be the same in two languages, as "RATE" is
    // in en and bg.
    const Getter sentences[] = {&LanguageTexts::hold_to_play_key, &LanguageTexts::gdpr_body_key,
                                &LanguageTexts::gdpr_footer_key, &LanguageTexts::rate_title_key};
    const auto codes = LanguageManager::languageCodes();
    for (size_t a = 0; a < codes.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a table with itself: four
        // codes would give six pairs, with four texts each.
        for (size_t b = a + 1; b < codes.size(); ++b) {
            for (Getter get : sentences) {
                EXPECT_NE((table(codes[a]).*get)(), (table(codes[b]).*get)())
                    << codes[a] << " vs " << codes[b];
            }
        }
    }
    // Tables in their own scripts.
    const std::pair<std::string_view, std::string_view> scripts[] = {
        {"bg", "НИВО"}, {"ru", "УРОВЕНЬ"}, {"el", "ΕΠΙΠΕΔΟ"}, {"th", "ด่าน"}, {"zh", "关卡"}, {"tw", "關卡"},
    };
    // The word for "level" in zh and tw differs only in its first character, so swapping those two
    // tables fails here.
    for (const auto& [code, level] : scripts) {
        EXPECT_EQ(table(code).level_key(), level) << code;
        EXPECT_NE(table(code).hold_to_play_key(), en.hold_to_play_key()) << code;
    }
}

}  // namespace
