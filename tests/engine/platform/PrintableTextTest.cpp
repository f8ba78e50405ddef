/*
 * Checks that printableText leaves valid UTF-8 readable, escapes quotes, backslashes, control
 * characters and malformed bytes, and limits the length of its result.
 */
#include "engine/platform/PrintableText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableText, KeepsValidUtf8AndEscapesEverythingElse) {
    using namespace std::string_literals;
    // Bytes of a malformed sequence are escaped one by one, so the two bytes of a cut sequence
    // become two \x groups.
    const std::pair<std::string, std::string> cases[] = {
        {"abc 123", "abc 123"},
        {"say \"hi\" \\", "say \\\"hi\\\" \\\\"},
        {"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\x88", "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\x88"},
        {"\xff\xfe", "\\xFF\\xFE"},
        {"line\nbreak\0"s, "line\\x0Abreak\\x00"},
        {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // surrogate half
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
        {"end \xe2\x82", "end \\xE2\\x82"},            // cut sequence
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Engine::printableText(text), expected);
}

TEST(PrintableText, CutsLongTextsAndSaysHowLongTheyWere) {
    EXPECT_EQ(Engine::printableText(std::string(200, 'a'), 8), "aaaaaaaa... (200 bytes)");
    // A text exactly at the limit is not cut and gets no note.
    EXPECT_EQ(Engine::printableText(std::string(8, 'a'), 8), "aaaaaaaa");
    // Without a default limit, the 1 MiB of invalid bytes would grow to 4 MiB of escapes.
    EXPECT_LT(Engine::printableText(std::string(1 << 20, '\xff')).size(), 300u);
}

}  // namespace
