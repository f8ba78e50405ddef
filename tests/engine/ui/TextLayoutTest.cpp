/*
 * Lays out real texts in several scripts with the shared fonts and checks where lines break, how
 * wide and high they get, and how best fit picks a size. Most tests go through lay(), then rebuild
 * the text of each line from the runs of the result and compare it with the source. Exact pixel
 * widths are not expected; the checks are on limits and relations, so they do not hang on the
 * measures of one font. The last test also turns a layout into a bitmap and looks for ink.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextBitmap.h"
#include "engine/ui/TextRunSplitter.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Skipping in SetUp keeps the test bodies from running, so none of them has to check for fonts
// itself.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts().ready()) GTEST_SKIP() << "no fonts on this machine";
    }
    static FontLibrary& fonts() { return FontLibrary::shared(); }

    // The tests pass a width of 0 for text that should break at its newlines and nowhere else.
    TextLayout::Result lay(std::string_view text, std::string_view language, int width, int pixelSize = 40,
                           TextAlignment alignment = TextAlignment::UpperLeft) {
        TextLayout::Request r;
        r.text = text;
        r.language = language;
        r.pixelSize = pixelSize;
        r.wrapWidth = width;
        r.alignment = alignment;
        TextLayout::Result out;
        TextLayout::layout(fonts(), r, out);
        return out;
    }

    // The text of each line, from its runs.
    static std::vector<std::string> lines(std::string_view text, const TextLayout::Result& r) {
        // Runs hold byte offsets into the source text and the number of their line. Several runs
        // can share a line, for example where the font changes, so they are appended in order.
        // Characters that belong to no run, such as a space dropped at a break, are missing from
        // the result.
        std::vector<std::string> out(static_cast<size_t>(r.lineCount));
        for (const auto& run : r.runs)
            out[static_cast<size_t>(run.line)] += text.substr(run.begin, run.end - run.begin);
        return out;
    }

    // Gives a code point rather than a byte, since the Thai and Chinese checks compare whole
    // characters. An empty line gives 0, which matches none of them.
    static char32_t first(const std::string& s) {
        size_t o = 0;
        return s.empty() ? 0 : Utf8::next(s, o);
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const std::string text = "By using Skyling you agree to the Terms of Use and the Privacy Policy";
    const TextLayout::Result r = lay(text, "en", 400);
    ASSERT_GE(r.lineCount, 3);
    std::string joined;
    // front() and back() need a line that is not empty, so each line must have at least one run.
    for (const std::string& line : lines(text, r)) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ') << "trailing spaces are not part of a line";
        // One space is put back for each break. A word cut in two would gain a space in its middle
        // and no longer match the source.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text) << "every word once, in order, none cut";
    for (int w : r.lineWidths) EXPECT_LE(w, 400);
    EXPECT_FALSE(r.brokeWord);
    // Baselines are one line height apart, with the ascent above the first and the descent below
    // the last. Three lines give 2 * lineHeight + ascent + descent, not three full line heights.
    EXPECT_EQ(r.height, (r.lineCount - 1) * r.lineHeight + r.ascent +
                            fonts().metrics(FontFace::Sans, false, 40).descent);
}

TEST_F(TextLayoutTest, NewlinesBreakAndAlignmentPlacesEachLine) {
    const std::string text = "HOLD\nTO PLAY";
    const TextLayout::Result left = lay(text, "en", 0);
    ASSERT_EQ(left.lineCount, 2);
    EXPECT_EQ(lines(text, left), (std::vector<std::string>{"HOLD", "TO PLAY"}));
    const TextLayout::Result centred = lay(text, "en", 0, 40, TextAlignment::MiddleCenter);
    const TextLayout::Result right = lay(text, "en", 0, 40, TextAlignment::LowerRight);
    const int spare = centred.width - centred.lineWidths[0];
    ASSERT_GT(spare, 0);
    EXPECT_EQ(left.runs[0].x, 0);
    EXPECT_EQ(centred.runs[0].x, spare / 2);
    EXPECT_EQ(right.runs[0].x, spare);
}

TEST_F(TextLayoutTest, ThaiWrapsBetweenSyllablesAndNeverBeforeAMark) {
    const std::string text =
        "คุณให้ความยินยอมแก่เราในการประมวลผลข้อมูลส่วนบุคคลของคุณตามนโยบายความเป็นส่วนตัว "
        "รวมถึงการให้ข้อมูลดังกล่าวแก่พันธมิตรของเรา เช่น IronSource และพันธมิตรของบริษัทดังกล่าว";
    const TextLayout::Result r = lay(text, "th", 420);
    ASSERT_GE(r.lineCount, 3);
    std::string joined;
    for (const std::string& line : lines(text, r)) {
        const char32_t c = first(line);
        // These code points are written onto or right after the consonant before them, so a line
        // that starts with one has been torn from its base.
        const bool mark = c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
        EXPECT_FALSE(mark) << "a line starts with a Thai mark: " << line;
        joined += line;
    }
    for (int w : r.lineWidths) EXPECT_LE(w, 420);
    // Spaces at a break are dropped from the lines while those inside a line stay, so they are
    // taken out of both sides. What remains must match in content and order.
    std::string withoutSpaces = text;
    std::erase(withoutSpaces, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, withoutSpaces);
    // Latin inside Thai goes to Noto Sans.
    bool latinRun = false;
    // Ten bytes is the length of the word. The run has to begin exactly at it but may go on past
    // it, for example over the space that follows.
    for (const auto& run : r.runs)
        latinRun = latinRun || (run.face == FontFace::Sans && text.substr(run.begin, 10) == "IronSource");
    EXPECT_TRUE(latinRun);
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    const std::string text =
        "使用Skyling即表示您同意使用条款和隐私政策，您同意我们根据隐私政策处理您的个人数据。";
    for (std::string_view language : {"zh", "tw"}) {
        const TextLayout::Result r = lay(text, language, 300);
        ASSERT_GE(r.lineCount, 3) << language;
        for (const std::string& line : lines(text, r)) {
            // The fullwidth comma and, in the next check, the ideographic full stop, both of which
            // occur in the text.
            EXPECT_NE(first(line), 0xFF0C) << line;
            EXPECT_NE(first(line), 0x3002) << line;
        }
        for (int w : r.lineWidths) EXPECT_LE(w, 300);
        // A break between two Chinese characters is an ordinary one and does not count as a broken
        // word.
        EXPECT_FALSE(r.brokeWord);
    }
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFitsItsBox) {
    TextLayout::Request r;
    r.text = "Mit der Nutzung von Skyling stimmst du den Nutzungsbedingungen zu";
    r.language = "de";
    r.pixelSize = 80;
    // The width matters as much as the height here: the long last noun has to fit on one line of
    // 360 without being cut.
    r.wrapWidth = 360;
    r.maxHeight = 160;
    r.bestFit = true;
    r.minPixelSize = 12;
    TextLayout::Result out;
    TextLayout::layout(fonts(), r, out);
    EXPECT_LT(out.pixelSize, 80);
    EXPECT_GE(out.pixelSize, 12);
    EXPECT_LE(out.height, 160);
    EXPECT_FALSE(out.brokeWord) << "\"Nutzungsbedingungen\" stays whole";
    // One size up would not fit.
    r.pixelSize = out.pixelSize + 1;
    r.bestFit = false;
    TextLayout::Result bigger;
    TextLayout::layout(fonts(), r, bigger);
    // Either failure is enough, too tall or a cut word. This holds the search to the largest size
    // that fits, where the checks above would accept a smaller one too.
    EXPECT_TRUE(bigger.height > 160 || bigger.brokeWord);
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineIsCutBetweenCharacters) {
    const std::string text = "Nutzungsbedingungen";
    const TextLayout::Result r = lay(text, "de", 150);
    EXPECT_TRUE(r.brokeWord);
    ASSERT_GE(r.lineCount, 2);
    std::string joined;
    for (const std::string& line : lines(text, r)) joined += line;
    // Joined without a separator, so a hyphen added at the cut or a lost character would show.
    EXPECT_EQ(joined, text);
    for (int w : r.lineWidths) EXPECT_LE(w, 150);
}

TEST_F(TextLayoutTest, RasterizedTextHasInkInsideItsPadding) {
    const std::string text = "Ελληνικά Русский";
    const TextLayout::Result r = lay(text, "el", 0);
    TextBitmap bitmap;
    TextLayout::rasterize(fonts(), text, false, r, bitmap, 2);
    // A padding of 2 is added on both sides, hence 4 more in each direction.
    ASSERT_EQ(bitmap.width, r.width + 4);
    ASSERT_EQ(bitmap.height, r.height + 4);
    int ink = 0;
    // Counts pixels covered by more than half, so a faint smear does not pass as text.
    for (uint8_t c : bitmap.coverage) ink += c > 128;
    EXPECT_GT(ink, 500);
    for (int x = 0; x < bitmap.width; ++x) {
        EXPECT_EQ(bitmap.at(x, 0), 0);
        EXPECT_EQ(bitmap.at(x, bitmap.height - 1), 0);
    }
}

}  // namespace
