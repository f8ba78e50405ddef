/*
 * Decodes one code point per call and moves the offset past it. Malformed input yields REPLACEMENT
 * and advances a single byte, so a loop over the text always progresses and resumes at the next
 * possible lead byte.
 */
#include "engine/ui/Utf8.h"

namespace Engine {

// The offset must be below the text's size, as the lead byte is read unchecked.
char32_t Utf8::next(std::string_view text, size_t& offset) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++offset;
        return REPLACEMENT;
    }
    if (offset + static_cast<size_t>(length) > text.size()) {
        ++offset;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(offset + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++offset;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives 0, below 0x80), surrogates and values past Unicode's
    // end.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++offset;
        return REPLACEMENT;
    }
    offset += static_cast<size_t>(length);
    return cp;
}

}  // namespace Engine
