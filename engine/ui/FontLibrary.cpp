/*
 * Finds the UI font files, keeps opened SDL_ttf fonts, and measures and draws text runs with them.
 * The files are looked up once, when Impl is built; fonts open on demand through get, which holds
 * a limited set and closes the least recently used. A second set of small regular fonts answers
 * which characters a face has, and refineRuns uses it to split runs between faces. The font set,
 * the scratch string and the run buffer are shared without a lock, so calls must come from one
 * thread at a time.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/TextBitmap.h"
#include "engine/ui/TextRunSplitter.h"
#include "engine/ui/Utf8.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace Engine {

namespace {

// Open fonts kept at once; each is a face at one pixel size.
constexpr size_t MAX_OPEN_FONTS = 24;
// Size of the fonts that answer "has this glyph?".
constexpr int COVERAGE_PIXEL_SIZE = 16;

using FaceFile = PlatformServices::FontFile;

const char* familyOf(FontFace face) {
    switch (face) {
        case FontFace::Sans:
            return "Noto Sans";
        case FontFace::Thai:
            return "Noto Sans Thai";
        case FontFace::CjkSimplified:
            return "Noto Sans CJK SC";
        case FontFace::CjkTraditional:
            return "Noto Sans CJK TC";
        case FontFace::Symbols:
            return "Noto Sans Symbols";
    }
    return "Noto Sans";
}

// HarfBuzz script for the faces that need one to shape right.
const char* scriptOf(FontFace face) {
    // A null result makes open leave the script unset.
    switch (face) {
        case FontFace::Thai:
            return "Thai";
        case FontFace::CjkSimplified:
        case FontFace::CjkTraditional:
            return "Hani";
        default:
            return nullptr;
    }
}

// Regular and bold sit side by side: Thai is 2 and 3, and bold Symbols is 9, the last of the ten
// slots in files.
int keyOf(FontFace face, bool bold) {
    return static_cast<int>(face) * 2 + (bold ? 1 : 0);
}

}  // namespace

struct FontLibrary::Impl {
    struct OpenFont {
        int key = 0;
        int pixelSize = 0;
        TTF_Font* font = nullptr;
        // The value of clock at the last request; the smallest one marks the font to close.
        uint64_t lastUse = 0;
    };

    bool ttfStarted = false;
    std::array<FaceFile, FONT_FACE_COUNT * 2> files{};
    std::vector<OpenFont> fonts;
    // Apart from fonts, so coverage questions neither count towards MAX_OPEN_FONTS nor push out
    // fonts used for drawing.
    std::array<TTF_Font*, FONT_FACE_COUNT> coverage{};
    uint64_t clock = 0;
    std::string scratch;
    std::vector<TextRun> refined;

    Impl() {
        if (TTF_Init() != 0) {
            Log::error(std::string("UI text: SDL_ttf did not start: ") + TTF_GetError());
            return;
        }
        ttfStarted = true;
        for (int f = 0; f < FONT_FACE_COUNT; ++f) {
            // Regular must come first, because a missing bold copies the slot just filled.
            for (int bold = 0; bold < 2; ++bold) {
                FaceFile found =
                    PlatformServices::current().findFont(familyOf(static_cast<FontFace>(f)), bold != 0);
                if (!found.found && bold) found = files[static_cast<size_t>(f * 2)];  // regular stands in
                files[static_cast<size_t>(f * 2 + bold)] = found;
            }
            if (!files[static_cast<size_t>(f * 2)].found)
                Log::warning(std::string("UI text: font \"") + familyOf(static_cast<FontFace>(f)) +
                             "\" not found; its characters fall back to other fonts");
        }
    }

    // Fonts are closed before TTF_Quit, which shuts down the library they belong to.
    ~Impl() {
        for (auto& f : fonts) TTF_CloseFont(f.font);
        for (TTF_Font* f : coverage)
            if (f) TTF_CloseFont(f);
        if (ttfStarted) TTF_Quit();
    }

    const FaceFile& file(FontFace face, bool bold) const {
        return files[static_cast<size_t>(keyOf(face, bold))];
    }

    TTF_Font* open(FontFace face, bool bold, int pixelSize) {
        const FaceFile& f = file(face, bold);
        if (!ttfStarted || !f.found) return nullptr;
        TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
        if (!font) {
            Log::error("UI text: cannot open " + f.file + ": " + TTF_GetError());
            return nullptr;
        }
        if (const char* script = scriptOf(face)) TTF_SetFontScriptName(font, script);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        return font;
    }

    // The pointer stays owned by the library and may be closed by a later get, so callers use it
    // at once and do not keep it.
    TTF_Font* get(FontFace face, bool bold, int pixelSize) {
        // Done before the search, so that sizes 1024 and 2000 share one entry and 0 is opened as
        // 1.
        pixelSize = std::clamp(pixelSize, 1, 1024);
        const int key = keyOf(face, bold);
        ++clock;
        for (auto& f : fonts) {
            if (f.key == key && f.pixelSize == pixelSize) {
                f.lastUse = clock;
                return f.font;
            }
        }
        // Opened before another is closed, so a failed open costs no cached font. The failure is
        // not remembered, and the next request tries again.
        TTF_Font* font = open(face, bold, pixelSize);
        if (!font) return nullptr;
        // With 24 fonts open, a 25th combination of face, weight and size closes the one unused
        // for longest.
        if (fonts.size() >= MAX_OPEN_FONTS) {
            auto oldest =
                std::min_element(fonts.begin(), fonts.end(),
                                 [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
            TTF_CloseFont(oldest->font);
            fonts.erase(oldest);
        }
        fonts.push_back({key, pixelSize, font, clock});
        return font;
    }

    TTF_Font* coverageFont(FontFace face) {
        TTF_Font*& f = coverage[static_cast<size_t>(face)];
        // Opened at the first question about the face. Only the regular file is asked, and its
        // answer serves bold text as well.
        if (!f) f = open(face, false, COVERAGE_PIXEL_SIZE);
        return f;
    }

    // A string_view need not end in a zero byte, which SDL_ttf expects. The result holds only
    // until the next call.
    const char* terminated(std::string_view text) {
        scratch.assign(text.data(), text.size());
        return scratch.c_str();
    }
};

FontLibrary& FontLibrary::shared() {
    // Built at the first call, which looks up fonts through PlatformServices::current(), so the
    // platform services must be in place by then.
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as unique_ptr needs to delete it.
FontLibrary::~FontLibrary() = default;

// One regular face is enough, since refineRuns can move characters to the faces that exist.
bool FontLibrary::ready() const {
    if (!impl_->ttfStarted) return false;
    for (int f = 0; f < FONT_FACE_COUNT; ++f)
        if (impl_->files[static_cast<size_t>(f * 2)].found) return true;
    return false;
}

bool FontLibrary::available(FontFace face) const {
    return impl_->ttfStarted && impl_->file(face, false).found;
}

std::string FontLibrary::fileOf(FontFace face, bool bold) const {
    return impl_->file(face, bold).file;
}

long FontLibrary::faceIndexOf(FontFace face, bool bold) const {
    return impl_->file(face, bold).index;
}

size_t FontLibrary::openFontCount() const {
    return impl_->fonts.size();
}

bool FontLibrary::provides(FontFace face, char32_t cp) {
    TTF_Font* font = impl_->coverageFont(face);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

FontLibrary::Metrics FontLibrary::metrics(FontFace face, bool bold, int pixelSize) {
    TTF_Font* font = impl_->get(face, bold, pixelSize);
    if (!font) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; it is turned round, so -5
    // is returned as 5.
    return {TTF_FontAscent(font), -TTF_FontDescent(font)};
}

// Returns 0 both for empty text and when no font can be opened or the measuring fails.
int FontLibrary::measure(FontFace face, bool bold, int pixelSize, std::string_view text) {
    if (text.empty()) return 0;
    TTF_Font* font = impl_->get(face, bold, pixelSize);
    if (!font) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, impl_->terminated(text), &w, &h) != 0) return 0;
    return w;
}

void FontLibrary::draw(FontFace face, bool bold, int pixelSize, std::string_view text, TextBitmap& into,
                       int x, int top) {
    if (text.empty()) return;
    TTF_Font* font = impl_->get(face, bold, pixelSize);
    if (!font) return;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, impl_->terminated(text), SDL_Color{255, 255, 255, 255});
    if (!surface) return;  // nothing to draw (only spaces, or no glyphs)
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int sy = 0; sy < surface->h; ++sy) {
        const int dy = top + sy;
        // Rows and columns outside the bitmap are skipped one by one, so x and top may be
        // negative: at x = -3 the first three columns are dropped.
        if (dy < 0 || dy >= into.height) continue;
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + sy * surface->pitch);
        uint8_t* dst = into.coverage.data() + static_cast<size_t>(dy) * static_cast<size_t>(into.width);
        for (int sx = 0; sx < surface->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= into.width) continue;
            const auto a = static_cast<uint8_t>(row[sx] >> 24);  // ARGB8888
            // Keeps the larger coverage, so overlapping glyph boxes do not erase each other: 120
            // drawn over 200 leaves 200.
            if (a > dst[dx]) dst[dx] = a;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

void FontLibrary::refineRuns(std::string_view text, std::string_view language, std::vector<TextRun>& runs) {
    const FontFace cjk = TextRunSplitter::cjkFace(language);
    // The order in which other faces are tried; the language decides which of the two CJK faces
    // takes part.
    const FontFace order[] = {FontFace::Sans, cjk, FontFace::Thai, FontFace::Symbols};
    auto& out = impl_->refined;
    out.clear();
    for (const TextRun& run : runs) {
        // Reset for each run, so a mark at the start of a run is checked for coverage like other
        // characters.
        std::optional<FontFace> previous;
        size_t offset = run.begin;
        while (offset < run.end) {
            const uint32_t at = static_cast<uint32_t>(offset);
            // Moves offset past the character, while at keeps its first byte.
            const char32_t cp = Utf8::next(text, offset);
            FontFace face = run.face;
            // A combining mark stays in the face of the character before it, since a run is shaped
            // with one font and a split would part the two.
            if (previous && TextRunSplitter::classify(cp) == TextRunSplitter::CharClass::Mark) {
                face = *previous;
            } else if (!provides(run.face, cp)) {
                bool found = false;
                for (FontFace candidate : order) {
                    if (candidate != run.face && provides(candidate, cp)) {
                        face = candidate;
                        found = true;
                        break;
                    }
                }
                // When no face has the character, the run keeps its own face if that is available
                // and otherwise falls to Sans.
                if (!found && !available(run.face)) face = FontFace::Sans;
            }
            previous = face;
            // Also joins across the incoming runs. A Thai run of bytes 0 to 4, holding a
            // three-byte letter and a digit that only Sans has, becomes 0 to 3 in Thai and 3 to 4
            // in Sans; a Sans run starting at 4 then extends the latter.
            if (!out.empty() && out.back().face == face && out.back().end == at)
                out.back().end = static_cast<uint32_t>(offset);
            else
                out.push_back({at, static_cast<uint32_t>(offset), face});
        }
    }
    // The caller gets the new runs, and its old storage is kept in refined for the next call.
    runs.swap(out);
}

}  // namespace Engine
