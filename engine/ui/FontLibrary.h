#pragma once

#include "engine/ui/FontFace.h"
#include "engine/ui/TextRun.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextBitmap;

// The Noto fonts UI text is drawn with, found through fontconfig and opened
// with SDL_ttf (HarfBuzz shaping; Thai runs are shaped as Thai). Needs no
// video. Open fonts are kept per face, weight and pixel size, a bounded
// number of them.
class FontLibrary {
public:
    struct Metrics {
        int ascent = 0;   // pixels above the baseline
        int descent = 0;  // pixels below it (positive)
    };

    // The one library of the run, created on first use.
    static FontLibrary& shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when SDL_ttf did not start or no font at all was found.
    bool ready() const;
    bool available(FontFace face) const;
    // The font file and face index in it; empty when the face is missing.
    std::string fileOf(FontFace face, bool bold) const;
    long faceIndexOf(FontFace face, bool bold) const;

    bool provides(FontFace face, char32_t cp);
    Metrics metrics(FontFace face, bool bold, int pixelSize);
    // Width in pixels of the shaped text; 0 when the face is missing.
    int measure(FontFace face, bool bold, int pixelSize, std::string_view text);
    // Adds the shaped text's coverage into the bitmap with the top of the
    // font's line box at `top` (pixels are clipped to the bitmap).
    void draw(FontFace face, bool bold, int pixelSize, std::string_view text, TextBitmap& into, int x,
              int top);

    // Splits runs where their font lacks a glyph, giving those characters to
    // the first face that has them (combining marks stay with their base);
    // runs whose face is missing move to one that is there.
    void refineRuns(std::string_view text, std::string_view language, std::vector<TextRun>& runs);

    size_t openFontCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
