/*
 * Walks the text once from the front and copies, escapes or hex-codes one unit at a time, a unit
 * being a byte or a whole valid UTF-8 sequence. The sequence check looks ahead without moving the
 * position, so a rejected lead byte becomes one \xNN and the scan resumes at the next byte.
 */
#include "engine/platform/PrintableText.h"

#include <cstdint>

namespace Engine {
namespace {

// Length of the valid UTF-8 sequence starting at text[at], or 0 if none.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    std::size_t length = 0;
    // The lead byte narrows the range of the second byte only: E0 80 80 fails because 80 is below
    // A0.
    uint8_t secondMin = 0x80, secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondMin = 0xA0;  // overlong
        if (lead == 0xED) secondMax = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondMin = 0x90;  // overlong
        if (lead == 0xF4) secondMax = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < secondMin || byte(at + 1) > secondMax) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string printableText(std::string_view text, std::size_t maxBytes) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    std::size_t at = 0;
    // The limit counts input bytes and is tested between units, so a sequence that starts before
    // it is kept whole, and 64 control bytes give 256 characters.
    while (at < text.size() && at < maxBytes) {
        const auto c = static_cast<uint8_t>(text[at]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++at;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++at;
        } else if (std::size_t length = c >= 0x80 ? utf8SequenceLength(text, at) : 0; length > 0) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
            ++at;
        }
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace Engine
