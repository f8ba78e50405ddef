/*
 * Checks where text may be broken into lines, both by the built-in rules alone and through the
 * general lookup that takes a language. The helper turns break positions into the pieces between
 * them, so expectations read as text. Exact pieces are compared for the rules only; for the
 * general lookup the tests state properties that must hold wherever it breaks.
 */
#include "engine/ui/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// The text cut at each break.
std::vector<std::string> pieces(std::string_view text, bool rulesOnly, std::string_view language = "en") {
    // Breaks are byte offsets into the UTF-8 text. "well-known" has one at 5, which yields "well-"
    // and "known".
    std::vector<uint32_t> breaks;
    if (rulesOnly)
        LineBreaks::findByRules(text, breaks);
    else
        LineBreaks::find(text, language, breaks);
    std::vector<std::string> out;
    uint32_t begin = 0;
    for (uint32_t b : breaks) {
        // Offsets must rise strictly from above 0, so no piece before the last is empty.
        EXPECT_GT(b, begin);
        out.emplace_back(text.substr(begin, b - begin));
        begin = b;
    }
    out.emplace_back(text.substr(begin));
    return out;
}

using Pieces = std::vector<std::string>;

TEST(LineBreaks, OwnRulesForSpacesChineseHyphensAndThai) {
    // Spaces stay at the end of the piece before the break, both of them when there are two.
    EXPECT_EQ(pieces("HOLD TO  PLAY", true), (Pieces{"HOLD ", "TO  ", "PLAY"}));
    EXPECT_EQ(pieces("well-known", true), (Pieces{"well-", "known"}));
    EXPECT_EQ(pieces("您同意，我们", true), (Pieces{"您", "同", "意，", "我", "们"}))
        << "no line starts with a comma";
    // An opening bracket holds on to the character after it, and a closing one to the character
    // before it.
    EXPECT_EQ(pieces("（隐私）", true), (Pieces{"（隐", "私）"}));
    // Syllables: before a leading vowel, and before a consonant that carries a vowel sign.
    EXPECT_EQ(pieces("เพื่อเล่น", true), (Pieces{"เพื่อ", "เล่น"}));
    EXPECT_EQ(pieces("ข้อมูล", true), (Pieces{"ข้อ", "มูล"}));
    EXPECT_EQ(pieces("ความ", true), (Pieces{"ความ"})) << "ว is the second of a cluster";
    EXPECT_EQ(pieces("ประมวล", true), (Pieces{"ประ", "มวล"}));
}

TEST(LineBreaks, NoBuildBreaksInsideACluster) {
    const std::string thai = "คุณให้ความยินยอมแก่เราในการประมวลผลข้อมูลส่วนบุคคลของคุณ";
    const std::string viet = "Tiếng Việt có dấu: ế ộ ữ";
    const std::string decomposed =
        "Vie\xCC\xA3\xCC\x82t Vie\xCC\xA3\xCC\x82t";  // marks as separate characters
    for (const std::string& text : {thai, viet, decomposed}) {
        for (const std::string& piece : pieces(text, false, "th")) {
            const auto first = static_cast<unsigned char>(piece[0]);
            // Combining marks (U+0300..036F start with 0xCC/0xCD) and Thai marks never begin a piece.
            EXPECT_FALSE(first == 0xCC || first == 0xCD) << piece;
            // Thai letters take three bytes, 0xE0 followed by 0xB8 or 0xB9; the mask 0xFE accepts
            // either second byte.
            if (piece.size() >= 3 && first == 0xE0 && (static_cast<unsigned char>(piece[1]) & 0xFE) == 0xB8) {
                // Rebuilds the code point from the low bits of the last two bytes. For E0 B9 88
                // that is 0x0E00 | 0x40 | 0x08 = 0x0E48, a mark that must not begin a piece.
                const unsigned cp = 0x0E00 | ((static_cast<unsigned char>(piece[1]) & 0x03) << 6) |
                                    (static_cast<unsigned char>(piece[2]) & 0x3F);
                const bool mark =
                    cp == 0x0E31 || (cp >= 0x0E33 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E);
                EXPECT_FALSE(mark) << piece;
            }
        }
    }
    // Guards against passing trivially: a lookup that found no breaks would satisfy the loop
    // above.
    EXPECT_GE(pieces(thai, false, "th").size(), 6u) << "a Thai sentence without spaces still has breaks";
}

TEST(LineBreaks, AThaiWordTheDictionaryLacksIsKeptWhole) {
    // The consent footer: "you can revoke your consent at any time".
    const std::string footer = "คุณสามารถเพิกถอนความยินยอมได้ทุกเมื่อ";
    for (const bool rulesOnly : {false, true}) {
        SCOPED_TRACE(rulesOnly ? "rules" : "find");
        const Pieces cut = pieces(footer, rulesOnly, "th");
        EXPECT_GE(cut.size(), 3u);
        for (const std::string& piece : cut) {
            // A break inside the word would leave one of its halves as a piece, or leave the first
            // half at the end of a longer piece, which the last check covers.
            EXPECT_NE(piece, "เพิก");
            EXPECT_NE(piece, "ถอน");
            EXPECT_FALSE(piece.ends_with("เพิก")) << piece;
        }
    }
}

}  // namespace
