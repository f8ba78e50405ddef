/*
 * Checks how text is divided into runs of one font each, from the decoding of single characters up
 * to the game's own translations. The splitter decides by script alone and its results are
 * compared with fixed tables; FontLibrary then refines such runs against the glyphs the fonts
 * really have. The last test sends each listed text of each language through both steps in that
 * order and decodes the runs again to look up every character. It needs the fonts, while the tests
 * before it do not.
 */
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextRunSplitter.h"
#include "engine/ui/Utf8.h"

#include "game/i18n/LanguageManager.h"
#include "game/i18n/LanguageTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// A run with its text written out in place of offsets, so expected values can be read in the
// table. The default comparison lets whole vectors be compared at once.
struct Piece {
    std::string text;
    FontFace face;
    bool operator==(const Piece&) const = default;
};

// Besides converting the runs it checks that they join up: each begins where the last ended and
// the final one ends with the text. For "7% " followed by Thai the first run is bytes 0 to 3 and
// the next must begin at 3. An empty text has no runs, and 0 equals its size.
std::vector<Piece> piecesOf(std::string_view text, std::string_view language) {
    std::vector<TextRun> runs;
    TextRunSplitter::split(text, language, runs);
    std::vector<Piece> out;
    uint32_t expectedBegin = 0;
    for (const TextRun& r : runs) {
        EXPECT_EQ(r.begin, expectedBegin) << "runs cover the text without gaps";
        expectedBegin = r.end;
        out.push_back({std::string(text.substr(r.begin, r.end - r.begin)), r.face});
    }
    EXPECT_EQ(expectedBegin, text.size());
    return out;
}

// GoogleTest finds this operator through the namespace of Piece and uses it to print readable
// pieces when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "{\"" << p.text << "\", " << static_cast<int>(p.face) << "}";
}

TEST(TextRunSplitter, ScriptsGoToTheirFonts) {
    using F = FontFace;
    struct Case {
        const char* text;
        const char* language;
        std::vector<Piece> expected;
    };
    // Spaces have no font of their own: they stay with the run before them, and at the start of a
    // text they join the run that follows. Digits depend on their surroundings: they leave a Thai
    // run for Sans, but stay in a Chinese run and after a symbol.
    const std::vector<Case> cases = {
        {"LEVEL 7 COMPLETED", "en", {{"LEVEL 7 COMPLETED", F::Sans}}},
        {"Ниво 7 · Ἑλλάς — Tiếng Việt", "bg", {{"Ниво 7 · Ἑλλάς — Tiếng Việt", F::Sans}}},
        // The Thai font has no digits or ASCII punctuation.
        {"ผ่านด่าน 7 แล้ว", "th", {{"ผ่านด่าน ", F::Thai}, {"7 ", F::Sans}, {"แล้ว", F::Thai}}},
        {"ชอบเกมนี้ไหม? ให้คะแนน!",
         "th",
         {{"ชอบเกมนี้ไหม", F::Thai}, {"? ", F::Sans}, {"ให้คะแนน", F::Thai}, {"!", F::Sans}}},
        {"7% สำเร็จ", "th", {{"7% ", F::Sans}, {"สำเร็จ", F::Thai}}},
        {"  กด", "th", {{"  กด", F::Thai}}},
        // Chinese keeps its digits and punctuation; Latin words go to Noto Sans.
        {"第 7 关已完成！", "zh", {{"第 7 关已完成！", F::CjkSimplified}}},
        {"第 7 關已完成！", "tw", {{"第 7 關已完成！", F::CjkTraditional}}},
        {"使用 Skyling 即表示",
         "zh",
         {{"使用 ", F::CjkSimplified}, {"Skyling ", F::Sans}, {"即表示", F::CjkSimplified}}},
        {"IronSource 和", "tw", {{"IronSource ", F::Sans}, {"和", F::CjkTraditional}}},
        // A combining mark stays with its base.
        {"e\xCC\x81t\xC3\xA9", "fr", {{"e\xCC\x81t\xC3\xA9", F::Sans}}},
        {"123", "th", {{"123", F::Sans}}},
        {"★ 5", "en", {{"★ 5", F::Symbols}}},
    };
    for (const Case& c : cases) EXPECT_EQ(piecesOf(c.text, c.language), c.expected) << c.text;
    EXPECT_TRUE(piecesOf("", "en").empty());
}

TEST(Utf8, MalformedBytesReadAsReplacementCharacters) {
    // Twelve bytes that read as six code points: sequences of one, two, three and four bytes, then
    // 0xFF, which is not valid anywhere in UTF-8, and a lead byte cut off by the end. For the two
    // byte one, C3 A9 gives (3 << 6) + 0x29 = 0xE9.
    const std::string text = "a\xC3\xA9\xE0\xB8\x81\xF0\x9F\x98\x80\xFF\xC3";
    std::vector<char32_t> cps;
    // The loop has no step of its own. It ends because next() moves the offset forward even on a
    // malformed byte.
    for (size_t o = 0; o < text.size();) cps.push_back(Utf8::next(text, o));
    EXPECT_EQ(cps, (std::vector<char32_t>{'a', 0xE9, 0x0E01, 0x1F600, Utf8::REPLACEMENT, Utf8::REPLACEMENT}));
    // These two bytes would decode to 0x2F, a slash, which UTF-8 must write as one byte. The
    // longer form is refused, and the offset moves by one byte so that the second is judged by
    // itself.
    const std::string overlong = "\xC0\xAF";
    size_t o = 0;
    EXPECT_EQ(Utf8::next(overlong, o), Utf8::REPLACEMENT);
    EXPECT_EQ(o, 1u);
}

// Every text the game shows, in every language, has a font with its glyphs
// once the runs are checked against the fonts themselves.
TEST(FontLibrary, EveryLanguageTableHasGlyphsForEveryCharacter) {
    FontLibrary& fonts = FontLibrary::shared();
    if (!fonts.ready()) GTEST_SKIP() << "no fonts on this machine";
    // Asserted up front, so a missing font is reported once and not as a failure for each
    // character that needs it.
    for (FontFace face : {FontFace::Sans, FontFace::Thai, FontFace::CjkSimplified, FontFace::CjkTraditional})
        ASSERT_TRUE(fonts.available(face))
            << "face " << static_cast<int>(face) << " is missing (scripts/setup)";
    EXPECT_EQ(fonts.faceIndexOf(FontFace::CjkSimplified, false), 2);
    EXPECT_EQ(fonts.faceIndexOf(FontFace::CjkTraditional, false), 3);

    using Skyling::I18N::LanguageTexts;
    using Getter = std::string_view (LanguageTexts::*)() const;
    // Pointers to member functions let one loop ask every table for the same texts. A text whose
    // getter is not listed here is not checked.
    const Getter getters[] = {&LanguageTexts::hold_to_play_key,    &LanguageTexts::level_key,
                              &LanguageTexts::bonus_level_key,     &LanguageTexts::completed_key,
                              &LanguageTexts::continue_key,        &LanguageTexts::restart_key,
                              &LanguageTexts::level_completed_key, &LanguageTexts::claim_key,
                              &LanguageTexts::reward_key,          &LanguageTexts::retry_key,
                              &LanguageTexts::gdpr_title_key,      &LanguageTexts::gdpr_body_key,
                              &LanguageTexts::gdpr_footer_key,     &LanguageTexts::gdpr_accept_button_key,
                              &LanguageTexts::gdpr_ok_button_key,  &LanguageTexts::gdpr_terms_key,
                              &LanguageTexts::gdpr_privacy_key,    &LanguageTexts::rate_title_key,
                              &LanguageTexts::rate_button_key,     &LanguageTexts::rate_later_key,
                              &LanguageTexts::shop_common_key,     &LanguageTexts::shop_rare_key,
                              &LanguageTexts::shop_secret_key,     &LanguageTexts::shop_coming_soon_key};
    const auto codes = Skyling::I18N::LanguageManager::languageCodes();
    // A language that drops out of the list fails here; the loop below would simply pass over it.
    EXPECT_EQ(codes.size(), 20u);
    std::vector<TextRun> runs;
    for (std::string_view code : codes) {
        const LanguageTexts* table = Skyling::I18N::LanguageManager::tableForLanguage(code);
        ASSERT_NE(table, nullptr) << code;
        for (Getter g : getters) {
            const std::string_view text = (table->*g)();
            TextRunSplitter::split(text, code, runs);
            // Works on the runs that split() has just filled in, and may change their faces, so
            // the glyph check has to come after it.
            fonts.refineRuns(text, code, runs);
            for (const TextRun& r : runs) {
                for (size_t o = r.begin; o < r.end;) {
                    // Kept for the message, because next() moves the offset past the character.
                    const size_t at = o;
                    const char32_t cp = Utf8::next(text, o);
                    // A newline ends a line and is not drawn, so it needs no glyph.
                    if (cp == '\n') continue;
                    EXPECT_TRUE(fonts.provides(r.face, cp))
                        << code << ": U+" << std::hex << static_cast<uint32_t>(cp) << " at byte " << std::dec
                        << at << " of \"" << text << "\" has no glyph in face " << static_cast<int>(r.face);
                }
            }
            // Chinese characters use the face of the text's language.
            const FontFace cjk = code == "tw" ? FontFace::CjkTraditional : FontFace::CjkSimplified;
            // A second pass is needed because many characters exist in both Chinese fonts: a
            // character in the wrong one would still have a glyph and pass the check above. For
            // every code but "tw" the simplified face is expected.
            for (const TextRun& r : runs) {
                for (size_t o = r.begin; o < r.end;) {
                    const char32_t cp = Utf8::next(text, o);
                    if (TextRunSplitter::classify(cp) == TextRunSplitter::CharClass::Cjk) {
                        EXPECT_EQ(r.face, cjk) << code << ": " << text;
                    }
                }
            }
        }
    }
}

}  // namespace
