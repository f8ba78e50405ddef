/*
 * Cuts a text into runs by font face, so that neighbouring characters share a run where their face
 * allows it. split decodes the text once from the front, classifies each character and keeps one
 * current face. Characters with a script of their own choose the face; spaces, marks and common
 * characters follow the run they are in if they can. The runs cover the text in order without
 * gaps.
 */
#include "engine/ui/TextRunSplitter.h"

#include "engine/ui/Utf8.h"

#include <optional>

namespace Engine {

namespace {

bool in(char32_t cp, char32_t low, char32_t high) {
    return cp >= low && cp <= high;
}

// Tells whether a neutral character can stay in a run of this face. Characters with a script of
// their own give false even for their own face; split compares the faces afterwards.
bool fits(TextRunSplitter::CharClass c, FontFace face) {
    using C = TextRunSplitter::CharClass;
    if (c == C::Space || c == C::Mark) return true;
    if (c == C::Common) return face != FontFace::Thai;
    return false;
}

FontFace faceFor(TextRunSplitter::CharClass c, FontFace cjk) {
    using C = TextRunSplitter::CharClass;
    switch (c) {
        case C::Thai:
            return FontFace::Thai;
        case C::Cjk:
            return cjk;
        case C::Symbol:
            return FontFace::Symbols;
        default:
            return FontFace::Sans;
    }
}

}  // namespace

TextRunSplitter::CharClass TextRunSplitter::classify(char32_t cp) {
    if (cp < 0x80) {
        if (cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r') return CharClass::Space;
        if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return CharClass::Sans;
        return CharClass::Common;
    }
    // Must come before the Common test below, whose range 0x2010 to 0x205E contains 0x202F.
    if (cp == 0x00A0 || in(cp, 0x2000, 0x200B) || cp == 0x202F || cp == 0x205F) return CharClass::Space;
    if (in(cp, 0x0300, 0x036F) || in(cp, 0x1AB0, 0x1AFF) || in(cp, 0x1DC0, 0x1DFF) ||
        in(cp, 0x20D0, 0x20FF) || in(cp, 0xFE00, 0xFE0F) || in(cp, 0xFE20, 0xFE2F) || cp == 0x200C ||
        cp == 0x200D)
        return CharClass::Mark;
    if (in(cp, 0x0E00, 0x0E7F)) return CharClass::Thai;
    if (in(cp, 0x2E80, 0x2FDF) || in(cp, 0x3000, 0x33FF) || in(cp, 0x3400, 0x4DBF) ||
        in(cp, 0x4E00, 0x9FFF) || in(cp, 0xF900, 0xFAFF) || in(cp, 0xFE30, 0xFE4F) ||
        in(cp, 0xFF00, 0xFFEF) || in(cp, 0x20000, 0x3FFFF))
        return CharClass::Cjk;
    if (in(cp, 0x00A1, 0x00BF) || cp == 0x00D7 || cp == 0x00F7 || in(cp, 0x2010, 0x205E) ||
        in(cp, 0x20A0, 0x20CF))
        return CharClass::Common;
    if (in(cp, 0x2190, 0x2BFF) || in(cp, 0x1F000, 0x1FAFF)) return CharClass::Symbol;
    // Whatever no range above claims, such as accented Latin, Greek or Cyrillic letters, goes to
    // Sans.
    return CharClass::Sans;
}

FontFace TextRunSplitter::cjkFace(std::string_view language) {
    return language == "tw" ? FontFace::CjkTraditional : FontFace::CjkSimplified;
}

void TextRunSplitter::split(std::string_view text, std::string_view language, std::vector<TextRun>& out) {
    out.clear();
    if (text.empty()) return;
    const FontFace cjk = cjkFace(language);
    std::optional<FontFace> current;
    uint32_t runBegin = 0;
    // Characters before the first one with a script of its own wait for it.
    size_t offset = 0;
    while (offset < text.size()) {
        const uint32_t at = static_cast<uint32_t>(offset);
        const CharClass c = classify(Utf8::next(text, offset));
        if (current && fits(c, *current)) continue;
        const bool strong = c != CharClass::Space && c != CharClass::Common && c != CharClass::Mark;
        if (!current) {
            if (!strong) {
                // Look ahead: the first strong character decides, if these fit it.
                continue;
            }
            const FontFace face = faceFor(c, cjk);
            // Leading neutral characters that do not fit the first script go to Sans.
            bool leadingFit = true;
            // Reads the waiting characters again, now that the face is known. In "12 " before a
            // Thai letter the digits do not fit Thai, so bytes 0 to 3 become a Sans run; a lone
            // space would join the Thai run.
            for (size_t o = 0; o < at;) {
                if (!fits(classify(Utf8::next(text, o)), face)) leadingFit = false;
            }
            if (!leadingFit && at > 0) {
                out.push_back({0, at, FontFace::Sans});
                runBegin = at;
            }
            current = face;
            continue;
        }
        // A neutral character gets here only if it does not fit the run, such as a digit after
        // Thai. It opens a Sans run, which following spaces join until the next Thai letter.
        const FontFace face = strong ? faceFor(c, cjk) : FontFace::Sans;
        if (face == *current) continue;
        out.push_back({runBegin, at, *current});
        runBegin = at;
        current = face;
    }
    // Closes the last run. A text without any character that chooses a face becomes one Sans run.
    out.push_back({runBegin, static_cast<uint32_t>(text.size()), current.value_or(FontFace::Sans)});
}

}  // namespace Engine
