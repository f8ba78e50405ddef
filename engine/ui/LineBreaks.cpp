#include "engine/ui/LineBreaks.h"

#include "engine/ui/TextRunSplitter.h"
#include "engine/ui/Utf8.h"

#include "engine/platform/PlatformServices.h"

#include <algorithm>
#include <string_view>

namespace Engine {

namespace {

using CharClass = TextRunSplitter::CharClass;

bool isThaiConsonant(char32_t cp) {
    return cp >= 0x0E01 && cp <= 0x0E2E;
}
bool isThai(char32_t cp) {
    return cp >= 0x0E01 && cp <= 0x0E5B;
}
// Vowel signs and tone marks written on, over or under a consonant.
bool isThaiMark(char32_t cp) {
    return cp == 0x0E31 || (cp >= 0x0E33 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E);
}
bool isThaiLeadingVowel(char32_t cp) {
    return cp >= 0x0E40 && cp <= 0x0E44;
}
// After these a syllable has ended.
bool endsThaiSyllable(char32_t cp) {
    return cp == 0x0E30 || cp == 0x0E33 || cp == 0x0E46 || cp == 0x0E2F;
}
// Second consonants of initial clusters (กร, กล, คว ...).
bool isClusterSecond(char32_t cp) {
    return cp == 0x0E23 || cp == 0x0E25 || cp == 0x0E27;
}

bool closesCjk(char32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF0C:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3009:
        case 0x300B:
        case 0xFF0E:
        case 0xFF5D:
        case 0x30FC:
        case 0x2026:
        case '!':
        case '?':
        case ',':
        case '.':
        case ':':
        case ';':
        case ')':
        case '%':
            return true;
        default:
            return false;
    }
}

bool opensCjk(char32_t cp) {
    switch (cp) {
        case 0xFF08:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3008:
        case 0x300A:
        case '(':
            return true;
        default:
            return false;
    }
}

bool isMark(char32_t cp) {
    return TextRunSplitter::classify(cp) == CharClass::Mark || isThaiMark(cp);
}

// May a line begin at `cp`, given the two characters before it and the one after?
bool breakBefore(char32_t before2, char32_t previous, char32_t cp, char32_t next) {
    const CharClass p = TextRunSplitter::classify(previous);
    const CharClass c = TextRunSplitter::classify(cp);
    if (c == CharClass::Space) return false;
    if (p == CharClass::Space) return true;
    if (isMark(cp)) return false;
    if ((previous == '-' || previous == 0x2010 || previous == 0x2013 || previous == '/') &&
        c == CharClass::Sans)
        return true;
    if (p == CharClass::Cjk || c == CharClass::Cjk) return !closesCjk(cp) && !opensCjk(previous);
    if (isThai(previous) && isThai(cp)) {
        if (isThaiLeadingVowel(previous)) return false;
        if (isThaiLeadingVowel(cp)) return true;
        if (endsThaiSyllable(previous) && cp != 0x0E46) return true;
        // A consonant carrying a vowel sign or tone mark, or followed by sara aa,
        // begins a syllable, unless it is the second of a cluster.
        if (isThaiConsonant(cp) && (isThaiMark(next) || next == 0x0E32) && isThaiConsonant(previous) &&
            !(isClusterSecond(cp) && !isThaiLeadingVowel(before2) && !isThaiMark(before2)))
            return true;
    }
    return false;
}

// Words of the game's texts that a line must not split: ICU's Thai dictionary
// lacks them and breaks them into parts (เพิก|ถอน, "revoke").
constexpr std::string_view KEPT_WORDS[] = {"เพิกถอน"};

// Drops the breaks that fall inside a kept word.
void keepWords(std::string_view text, std::vector<uint32_t>& breaks) {
    for (std::string_view word : KEPT_WORDS) {
        for (size_t at = text.find(word); at != std::string_view::npos;
             at = text.find(word, at + word.size())) {
            const auto inside = [&](uint32_t b) { return b > at && b < at + word.size(); };
            breaks.erase(std::remove_if(breaks.begin(), breaks.end(), inside), breaks.end());
        }
    }
}

}  // namespace

void LineBreaks::findByRules(std::string_view text, std::vector<uint32_t>& out) {
    out.clear();
    char32_t before2 = 0, previous = 0;
    size_t offset = 0;
    while (offset < text.size()) {
        const uint32_t at = static_cast<uint32_t>(offset);
        const char32_t cp = Utf8::next(text, offset);
        size_t peek = offset;
        const char32_t next = peek < text.size() ? Utf8::next(text, peek) : 0;
        if (at > 0 && breakBefore(before2, previous, cp, next)) out.push_back(at);
        before2 = previous;
        previous = cp;
    }
    keepWords(text, out);
}

void LineBreaks::find(std::string_view text, std::string_view language, std::vector<uint32_t>& out) {
    PlatformServices& platform = PlatformServices::current();
    if (platform.findLineBreaks(text, language, out)) {
        keepWords(text, out);
        return;
    }
    findByRules(text, out);
    if (language != "th") return;
    static std::vector<uint32_t> words;
    if (!platform.findThaiWords(text, words)) return;
    // Between two Thai letters a line breaks only where a dictionary word
    // begins; elsewhere (spaces, digits, Latin) the rules decide.
    auto betweenThai = [text](uint32_t at) {
        if (at == 0 || at >= text.size()) return false;
        size_t before = at - 1;
        while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
        size_t after = at;
        return isThai(Utf8::next(text, before)) && isThai(Utf8::next(text, after));
    };
    std::erase_if(out, betweenThai);
    for (uint32_t w : words)
        if (betweenThai(w)) out.push_back(w);
    std::sort(out.begin(), out.end());
    keepWords(text, out);
}

}  // namespace Engine
