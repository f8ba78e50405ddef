/*
 * Turns a text request into a rectangle of pixels in a GL texture, laying out and uploading only
 * when no cached entry matches. get looks the key up by hash; on a miss it fills the reused
 * layout_ and bitmap_, asks place for room, uploads the pixels and stores the entry. place tries
 * existing pages, then taller ones, then a new one, and last empties an old one. Frame stamps
 * decide what may be emptied, so a page's stamp must not be older than those of its entries.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextRunSplitter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Reduces the language to the one bit that is hashed and compared: 1 for "tw", 0 for everything
// else.
uint8_t cjkOf(std::string_view language) {
    return TextRunSplitter::cjkFace(language) == FontFace::CjkTraditional ? 1 : 0;
}

// Xors in one byte at a time and multiplies after each, so the order of the bytes counts.
void mix(uint64_t& h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
}

// Hashes the raw bytes of the value, so T must have no padding, whose bytes are indeterminate.
template <class T>
void mixValue(uint64_t& h, T value) {
    mix(h, &value, sizeof value);
}

}  // namespace

TextAtlas::TextAtlas(FontLibrary& fonts, std::vector<uint8_t> reserved, int reservedWidth, int reservedHeight)
    : fonts_(fonts),
      reserved_(std::move(reserved)),
      reservedWidth_(reservedWidth),
      reservedHeight_(reservedHeight) {}

// The packer must be empty: only the first rectangle lands at 0, 0, where copyPixels reads and
// writes the block.
void TextAtlas::reserve(ShelfPacker& packer) {
    int x = 0, y = 0;
    if (reservedWidth_ > 0 && reservedHeight_ > 0)
        packer.insert(reservedWidth_, reservedHeight_, x, y);  // at 0, 0
}

namespace {

// Leaves the new texture bound, which addPage relies on for its upload. The pixels are undefined
// until written.
unsigned int newPageTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists; the default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// The top left width x height pixels of one page into another, on the GPU.
void copyPixels(unsigned int from, unsigned int to, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The caller's read framebuffer is put back at the end, but GL_TEXTURE_2D stays bound to the
    // target page.
    GLint lastRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &lastRead);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from, 0);
    glBindTexture(GL_TEXTURE_2D, to);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(lastRead));
    glDeleteFramebuffers(1, &framebuffer);
}

}  // namespace

bool TextAtlas::addPage() {
    if (pages_.size() >= MAX_PAGES) return false;
    Page p;
    // Doubles until the block fits: a block 600 high gives a page of 1024.
    int height = FIRST_PAGE_HEIGHT;
    while (height < reservedHeight_ && height < PAGE_SIZE) height *= 2;
    p.packer.grow(height);
    p.texture = newPageTexture(PAGE_SIZE, height);
    if (pages_.empty()) {
        if (!reserved_.empty()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, reservedWidth_, reservedHeight_, GL_RED, GL_UNSIGNED_BYTE,
                            reserved_.data());
            std::vector<uint8_t>().swap(reserved_);  // frees it, which "= {}" would not
        }
    } else {
        // Page 0 still has the block even if it was emptied: that resets only the packer, and
        // reserve takes the same corner again.
        copyPixels(pages_[0].texture, p.texture, reservedWidth_, reservedHeight_);
    }
    reserve(p.packer);
    // Page has no destructor, so moving it does not delete its texture. The vector may reallocate
    // here, which invalidates references to pages.
    pages_.push_back(std::move(p));
    return true;
}

// Twice the height, with what the page holds copied over.
bool TextAtlas::grow(Page& page) {
    // Rects of existing entries stay right, as they count pixels from the top left, which the copy
    // keeps. The texture name changes and must be read again afterwards.
    const int height = page.packer.height();
    if (height >= PAGE_SIZE) return false;
    const unsigned int texture = newPageTexture(PAGE_SIZE, std::min(height * 2, PAGE_SIZE));
    copyPixels(page.texture, texture, PAGE_SIZE, page.packer.usedHeight());
    glDeleteTextures(1, &page.texture);
    page.texture = texture;
    page.packer.grow(std::min(height * 2, PAGE_SIZE));
    return true;
}

// Page 0 serves every caller, since each page carries the block and pages are not removed before
// destruction.
int TextAtlas::anyPage() {
    if (pages_.empty() && !addPage()) return -1;
    return 0;
}

TextAtlas::~TextAtlas() {
    for (Page& p : pages_) glDeleteTextures(1, &p.texture);
}

uint64_t TextAtlas::hashOf(const Key& k) {
    uint64_t h = 14695981039346656037ull;
    mix(h, k.text.data(), k.text.size());
    mixValue(h, k.pixelSize);
    // Fields that do not matter for this key are hashed as -1: without wrap and bestFit, widths
    // 300 and 400 share an entry. matches must ignore the same fields, or such keys would keep
    // replacing each other's entry.
    mixValue(h, k.wrap || k.bestFit ? k.wrapWidth : -1);
    mixValue(h, k.bestFit ? k.minPixelSize : -1);
    mixValue(h, k.bestFit ? k.maxHeight : -1);
    mixValue(h, k.lineSpacing);
    mixValue(h, static_cast<uint8_t>(k.alignment));
    mixValue(h, cjkOf(k.language));
    mixValue(h, static_cast<uint8_t>((k.bold ? 1 : 0) | (k.wrap ? 2 : 0) | (k.bestFit ? 4 : 0)));
    return h;
}

bool TextAtlas::matches(const Entry& e, const Key& k) {
    return e.text == k.text && e.pixelSize == k.pixelSize && e.wrap == k.wrap &&
           (!(k.wrap || k.bestFit) || e.wrapWidth == k.wrapWidth) && e.bestFit == k.bestFit &&
           (!k.bestFit || (e.minPixelSize == k.minPixelSize && e.maxHeight == k.maxHeight)) &&
           e.lineSpacing == k.lineSpacing && e.alignment == static_cast<uint8_t>(k.alignment) &&
           e.cjk == cjkOf(k.language) && e.bold == k.bold;
}

bool TextAtlas::place(int w, int h, int& page, int& x, int& y) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].packer.insert(w, h, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    // Taller pages before more of them: texts on one page draw in one batch.
    for (size_t i = 0; i < pages_.size(); ++i) {
        // A page 512 high gets two more tries, at 1024 and at 2048.
        while (grow(pages_[i])) {
            if (pages_[i].packer.insert(w, h, x, y)) {
                page = static_cast<int>(i);
                return true;
            }
        }
    }
    if (addPage()) {
        page = static_cast<int>(pages_.size()) - 1;
        Page& fresh = pages_.back();
        while (!fresh.packer.insert(w, h, x, y))
            if (!grow(fresh)) return false;
        return true;
    }
    // Empty the page used longest ago, unless it is in use this frame.
    auto oldest = std::min_element(pages_.begin(), pages_.end(),
                                   [](const Page& a, const Page& b) { return a.lastFrame < b.lastFrame; });
    // Entries handed out this frame may still be drawn, so a page with the current stamp is kept.
    // This needs beginFrame to be called for each frame; otherwise a used page would never count
    // as old.
    if (oldest->lastFrame >= frame_) return false;
    const int victim = static_cast<int>(oldest - pages_.begin());
    // The page's entries must go, because their rects are about to be given to other texts.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.page == victim)
            it = entries_.erase(it);
        else
            ++it;
    }
    oldest->packer.clear();
    reserve(oldest->packer);
    page = victim;
    return oldest->packer.insert(w, h, x, y);
}

const TextAtlas::Entry* TextAtlas::get(const Key& key) {
    if (key.text.empty() || key.pixelSize <= 0) return nullptr;
    const uint64_t hash = hashOf(key);
    // Equal hashes do not prove equal texts, so the key is compared too. Both stamps are renewed,
    // as place looks only at the page's.
    if (auto it = entries_.find(hash); it != entries_.end() && matches(it->second, key)) {
        it->second.lastFrame = frame_;
        pages_[static_cast<size_t>(it->second.page)].lastFrame = frame_;
        return &it->second;
    }

    TextLayout::Request request;
    request.text = key.text;
    request.language = key.language;
    request.pixelSize = key.pixelSize;
    request.bold = key.bold;
    request.wrap = key.wrap;
    request.wrapWidth = key.wrapWidth;  // without wrap, a limit for fitting only
    request.alignment = key.alignment;
    request.lineSpacing = key.lineSpacing;
    request.bestFit = key.bestFit;
    request.minPixelSize = key.minPixelSize;
    request.maxHeight = key.maxHeight;
    TextLayout::layout(fonts_, request, layout_);
    ++layouts_;
    TextLayout::rasterize(fonts_, key.text, key.bold, layout_, bitmap_, PADDING);
    // A text of spaces alone has width 0 once its line is trimmed, and ends here without taking
    // room.
    if (layout_.width <= 0 || layout_.height <= 0) return nullptr;

    int page = 0, x = 0, y = 0;
    if (bitmap_.width > PAGE_SIZE || bitmap_.height > PAGE_SIZE ||
        !place(bitmap_.width, bitmap_.height, page, x, y)) {
        if (!warnedFull_) {
            Log::warning("UI text: no room in the text atlas for a text of " + std::to_string(bitmap_.width) +
                         " x " + std::to_string(bitmap_.height) + " pixels; it is not drawn");
            warnedFull_ = true;
        }
        return nullptr;
    }
    // Looked up only after place, which may have replaced this texture with a taller one or left
    // another bound.
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(page)].texture);
    // Rows are packed without gaps; with GL's default alignment of 4, rows of 101 bytes would be
    // read as 104 apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap_.width, bitmap_.height, GL_RED, GL_UNSIGNED_BYTE,
                    bitmap_.coverage.data());
    pages_[static_cast<size_t>(page)].lastFrame = frame_;

    Entry e;
    e.page = page;
    e.rect = {x, y, bitmap_.width, bitmap_.height};
    e.width = layout_.width;
    e.height = layout_.height;
    e.lastFrame = frame_;
    e.text.assign(key.text);
    e.pixelSize = key.pixelSize;
    e.wrapWidth = key.wrapWidth;
    e.minPixelSize = key.minPixelSize;
    e.maxHeight = key.maxHeight;
    e.lineSpacing = key.lineSpacing;
    e.alignment = static_cast<uint8_t>(key.alignment);
    e.cjk = cjkOf(key.language);
    e.bold = key.bold;
    e.wrap = key.wrap;
    e.bestFit = key.bestFit;
    // Overwrites an entry with the same hash but another key. Map nodes do not move on a rehash,
    // so pointers to other entries hold until place erases them.
    auto [it, inserted] = entries_.insert_or_assign(hash, std::move(e));
    (void)inserted;
    return &it->second;
}

}  // namespace Engine
