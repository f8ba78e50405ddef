/*
 * Drives a TextAtlas until its first page is full and a second appears, reading pages back from
 * the GPU to see that nothing was lost on the way. The pixels of one early text are saved, filler
 * texts then force the growth, and the same rectangle is compared afterwards. The atlas draws into
 * GL textures, so the window with its context must be open before the atlas is made; without a
 * context or fonts the test is skipped.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/ui/FontLibrary.h"
#include "support/OffscreenWindow.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// A rectangle of a page as it is on the GPU.
std::vector<uint8_t> readPage(unsigned int texture, glm::ivec4 rect) {
    // OpenGL ES has no call that reads a texture directly, so the page is attached to a temporary
    // framebuffer and read from there.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> rgba(static_cast<size_t>(rect.z) * static_cast<size_t>(rect.w) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(rect.x, rect.y, rect.z, rect.w, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    std::vector<uint8_t> red(rgba.size() / 4);
    // Four bytes come back per pixel but a page is compared by one, so the red byte of each pixel
    // is kept: indices 0, 4, 8 and so on.
    for (size_t i = 0; i < red.size(); ++i) red[i] = rgba[i * 4];
    return red;
}

// A page starts low and doubles up to its full height before another page
// is made; what it holds survives each move to a taller texture, and a new
// page gets the fixed block copied from the first.
TEST(TextAtlasTest, PagesGrowBeforeMorePagesAndKeepWhatTheyHold) {
    OffscreenWindow offscreen;
    if (!offscreen.open(64, 64)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << offscreen.error;
    FontLibrary& fonts = FontLibrary::shared();
    if (!fonts.ready()) GTEST_SKIP() << "no fonts";

    constexpr int BLOCK_W = 96, BLOCK_H = 40;
    std::vector<uint8_t> block(BLOCK_W * BLOCK_H);
    // The pattern runs 0, 37, 74 and wraps at 251, so pixel 7 is 259 - 251 = 8. The second row
    // starts at pixel 96 with 38, not 0, so a block copied with a shifted row would not compare
    // equal.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>((i * 37) % 251);
    TextAtlas atlas(fonts, block, BLOCK_W, BLOCK_H);
    ASSERT_EQ(atlas.anyPage(), 0);
    EXPECT_EQ(atlas.pageHeight(0), TextAtlas::FIRST_PAGE_HEIGHT);

    TextAtlas::Key key;
    key.language = "en";
    key.wrap = false;
    key.pixelSize = 48;
    key.text = "The first text";
    const TextAtlas::Entry* first = atlas.get(key);
    ASSERT_NE(first, nullptr);
    // Copied by value, so the later comparison does not depend on the entry pointer staying good
    // while more texts are added.
    const glm::ivec4 firstRect = first->rect;
    const std::vector<uint8_t> firstPixels = readPage(atlas.pageTexture(0), firstRect);

    std::vector<int> heights;
    key.pixelSize = 64;
    // Each text is new, so the cache cannot answer it and it has to take room. The limit of 2000
    // ends the loop if a second page never comes, and the page count check below then fails.
    for (int i = 0; atlas.pageCount() < 2 && i < 2000; ++i) {
        const std::string text = "Filler " + std::to_string(i);
        key.text = text;
        ASSERT_NE(atlas.get(key), nullptr) << text;
        if (atlas.pageCount() == 1 && (heights.empty() || heights.back() != atlas.pageHeight(0)))
            heights.push_back(atlas.pageHeight(0));
    }
    ASSERT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(heights, (std::vector<int>{TextAtlas::FIRST_PAGE_HEIGHT, TextAtlas::FIRST_PAGE_HEIGHT * 2,
                                         TextAtlas::PAGE_SIZE}));
    EXPECT_EQ(atlas.pageHeight(0), TextAtlas::PAGE_SIZE);
    EXPECT_EQ(atlas.pageHeight(1), TextAtlas::FIRST_PAGE_HEIGHT);

    EXPECT_EQ(readPage(atlas.pageTexture(0), firstRect), firstPixels);
    EXPECT_EQ(readPage(atlas.pageTexture(0), {0, 0, BLOCK_W, BLOCK_H}), block);
    EXPECT_EQ(readPage(atlas.pageTexture(1), {0, 0, BLOCK_W, BLOCK_H}), block);

    // Still cached where it was.
    const uint64_t layouts = atlas.layouts();
    // All fields of the key are back to those of the first request. An unchanged layout count
    // shows that the entry came from the cache and was not laid out again in the same place.
    key.pixelSize = 48;
    key.text = "The first text";
    const TextAtlas::Entry* again = atlas.get(key);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->page, 0);
    EXPECT_EQ(again->rect, firstRect);
    EXPECT_EQ(atlas.layouts(), layouts);
}

}  // namespace
