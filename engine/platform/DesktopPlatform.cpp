/*
 * Implements the desktop's platform services on SDL, fontconfig and ICU, and sets up a context
 * that carries them. Line breaking keeps its ICU iterators in one map shared by all
 * DesktopPlatform objects, while links, locale and font lookup hold no state of their own between
 * calls. A DesktopContext installs a DesktopPlatform in its constructor, and the engine then
 * reaches these methods through that context.
 */
#include "engine/platform/DesktopPlatform.h"

#include "engine/core/Context.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <strings.h>
#include <map>

namespace Engine {
namespace {

// A matched font can carry several family names, for instance localised ones, so they are tried in
// turn, ignoring case.
bool hasFamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (name && strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    }
    return false;
}

struct BreakIteratorClose {
    void operator()(UBreakIterator* bi) const { ubrk_close(bi); }
};

// One iterator per language for the whole run, closed at exit.
UBreakIterator* iteratorFor(std::string_view language) {
    static std::map<std::string, std::unique_ptr<UBreakIterator, BreakIteratorClose>> iterators;
    // The engine's "tw" is traditional Chinese, but ICU would read it as the language code of Twi.
    const std::string locale = language == "tw" ? "zh_TW" : std::string(language);
    auto it = iterators.find(locale);
    if (it != iterators.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* bi = ubrk_open(UBRK_LINE, locale.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
        ubrk_close(bi);
        bi = nullptr;
    }
    // A failed open is stored as null too, so the language is not tried again and later calls for
    // it report no breaks.
    iterators.emplace(locale, std::unique_ptr<UBreakIterator, BreakIteratorClose>(bi));
    return bi;
}

}  // namespace

std::unique_ptr<PreferenceStore> DesktopPlatform::openPreferenceStore(
    const std::filesystem::path& dataFolder) {
    return std::make_unique<SqlitePreferenceStore>(dataFolder);
}

bool DesktopPlatform::findLineBreaks(std::string_view text, std::string_view language,
                                     std::vector<uint32_t>& out) {
    out.clear();
    UBreakIterator* bi = iteratorFor(language);
    UErrorCode status = U_ZERO_ERROR;
    UText* ut =
        bi ? utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status) : nullptr;
    bool found = false;
    if (bi && ut && U_SUCCESS(status)) {
        // The cached iterator is pointed at the new text before it is read, so no position carries
        // over from the previous paragraph.
        ubrk_setUText(bi, ut, &status);
        if (U_SUCCESS(status)) {
            // Offsets are UTF-8 bytes, and both ends of the text are left out: "ab cd" gives only
            // 3, since 5 is its size. A single unbreakable word gives an empty list but still
            // returns true.
            for (int32_t b = ubrk_following(bi, 0); b != UBRK_DONE && b < static_cast<int32_t>(text.size());
                 b = ubrk_next(bi))
                out.push_back(static_cast<uint32_t>(b));
            found = true;
        }
    }
    if (ut) utext_close(ut);
    return found;
}

bool DesktopPlatform::openUrl(const std::string& url, std::string& why) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    why = SDL_GetError();
    return false;
}

std::string DesktopPlatform::preferredLocale() const {
    // SDL needs no SDL_Init for this.
    std::string name;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language != nullptr && locales[0].language[0] != '\0') {
            name = locales[0].language;
            // "pt" with "BR" gives "pt_BR"; without a country the name stays "pt".
            if (locales[0].country != nullptr && locales[0].country[0] != '\0') {
                name += '_';
                name += locales[0].country;
            }
        }
        SDL_free(locales);
    }
    return name;
}

PlatformServices::FontFile DesktopPlatform::findFont(const char* family, bool bold) {
    FontFile result;
    if (!FcInit()) return result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions on the pattern before FcFontMatch, so that configured
    // rules and defaults take part in the match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult fcResult = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &fcResult);
    FcPatternDestroy(pattern);
    if (!match) return result;
    FcChar8* file = nullptr;
    int index = 0;
    // FcFontMatch settles for the closest installed font when the family is missing, so the name
    // is checked and a substitute is reported as not found.
    if (hasFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to the match, so it is copied before the match is destroyed.
        result.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        result.index = index;
        result.found = true;
    }
    FcPatternDestroy(match);
    return result;
}

DesktopContext::DesktopContext() : context_(std::make_unique<Context>()) {
    PlatformServices::install(*context_, std::make_unique<DesktopPlatform>());
}

// Defined here because the header only forward declares Context, and unique_ptr needs the complete
// type to delete it.
DesktopContext::~DesktopContext() = default;

}  // namespace Engine
