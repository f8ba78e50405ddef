#pragma once

#include "engine/render/LabelStyle.h"
#include "engine/ui/FontFace.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class FontLibrary;
struct TextBitmap;

// Lines of a UI text in pixels: script runs in their fonts, wrapped at a
// width, each line aligned within the widest one.
class TextLayout {
public:
    struct Request {
        std::string_view text;
        std::string_view language;
        int pixelSize = 40;
        bool bold = false;
        bool wrap = true;
        int wrapWidth = 0;  // pixels; 0 or less: no wrapping
        TextAlignment alignment = TextAlignment::MiddleCenter;
        float lineSpacing = 1.0f;
        // Shrink (to minPixelSize at least) until the text fits wrapWidth x maxHeight.
        bool bestFit = false;
        int minPixelSize = 10;
        int maxHeight = 0;
    };
    struct PlacedRun {
        uint32_t begin = 0;
        uint32_t end = 0;
        FontFace face = FontFace::Sans;
        int x = 0;  // from the left of the block
        int line = 0;
    };
    struct Result {
        int pixelSize = 0;
        int width = 0;   // the widest line
        int height = 0;  // all lines
        int lineHeight = 0;
        int ascent = 0;  // baseline of the first line below the top
        int lineCount = 0;
        // A word was broken inside because it alone was wider than the line.
        bool brokeWord = false;
        std::vector<PlacedRun> runs;
        std::vector<int> lineWidths;
    };

    // Lays the text out (allocates: call it when a text changes, not every frame).
    static void layout(FontLibrary& fonts, const Request& request, Result& out);
    // Draws a laid-out text into a bitmap of (width, height) plus `padding`
    // empty pixels on every side.
    static void rasterize(FontLibrary& fonts, std::string_view text, bool bold, const Result& layout,
                          TextBitmap& out, int padding = 1);
};

}  // namespace Engine
