#pragma once

#include "engine/render/LabelStyle.h"
#include "engine/ui/ShelfPacker.h"
#include "engine/ui/TextBitmap.h"
#include "engine/ui/TextLayout.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class FontLibrary;

// Laid-out texts as 8-bit coverage in a few GL texture pages, cached by
// everything that shapes them (text, pixel size, weight, wrap width,
// alignment, Chinese face, spacing, fitting); colour is applied when drawn,
// so recolouring costs nothing. Bounded: when the pages are full the page
// used longest ago is emptied. Every page also holds a fixed block given at
// creation (the icons) in its top left corner, so that icons and texts draw
// from one texture. A page starts low and doubles its height when full, up
// to PAGE_SIZE, so that a screen of a few texts does not hold a whole page.
// Needs a current GL context.
class TextAtlas {
public:
    // Width of every page, and the height a page grows to.
    static constexpr int PAGE_SIZE = 2048;
    static constexpr int FIRST_PAGE_HEIGHT = 512;
    static constexpr int MAX_PAGES = 4;
    static constexpr int PADDING = 1;

    struct Key {
        std::string_view text;
        std::string_view language;  // only its Chinese face matters
        int pixelSize = 0;
        int wrapWidth = 0;
        int minPixelSize = 0;
        int maxHeight = 0;
        float lineSpacing = 1.0f;
        TextAlignment alignment = TextAlignment::MiddleCenter;
        bool bold = false;
        bool wrap = true;
        bool bestFit = false;
    };
    struct Entry {
        int page = 0;
        glm::ivec4 rect{0};  // x, y, w, h in the page, padding included
        int width = 0;       // the text block, padding excluded
        int height = 0;
        uint64_t lastFrame = 0;
        // The key, owned.
        std::string text;
        int pixelSize = 0, wrapWidth = 0, minPixelSize = 0, maxHeight = 0;
        float lineSpacing = 1.0f;
        uint8_t alignment = 0, cjk = 0;
        bool bold = false, wrap = true, bestFit = false;
    };

    // `reserved`: 8-bit pixels of the fixed block, top row first.
    TextAtlas(FontLibrary& fonts, std::vector<uint8_t> reserved = {}, int reservedWidth = 0,
              int reservedHeight = 0);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    void beginFrame() { ++frame_; }
    // The text's place in the atlas, laid out and uploaded on first use;
    // null for an empty text or when it cannot be placed this frame.
    const Entry* get(const Key& key);
    // A page to draw the fixed block from (made when there is none yet).
    int anyPage();
    // The GL texture of a page, PAGE_SIZE wide and pageHeight high; it may
    // be replaced by a taller one whenever a text is added.
    unsigned int pageTexture(int page) const { return pages_[static_cast<size_t>(page)].texture; }
    int pageHeight(int page) const { return pages_[static_cast<size_t>(page)].packer.height(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    size_t entryCount() const { return entries_.size(); }
    // Texts laid out since creation (cache misses).
    uint64_t layouts() const { return layouts_; }

private:
    struct Page {
        unsigned int texture = 0;
        ShelfPacker packer{PAGE_SIZE, FIRST_PAGE_HEIGHT};
        uint64_t lastFrame = 0;
    };
    static uint64_t hashOf(const Key& key);
    static bool matches(const Entry& e, const Key& key);
    bool place(int w, int h, int& page, int& x, int& y);
    bool addPage();
    bool grow(Page& page);
    void reserve(ShelfPacker& packer);

    FontLibrary& fonts_;
    // Until the first page holds it; later pages copy it from there.
    std::vector<uint8_t> reserved_;
    int reservedWidth_ = 0;
    int reservedHeight_ = 0;
    std::vector<Page> pages_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 1;
    uint64_t layouts_ = 0;
    bool warnedFull_ = false;
    TextLayout::Result layout_;
    TextBitmap bitmap_;
};

}  // namespace Engine
