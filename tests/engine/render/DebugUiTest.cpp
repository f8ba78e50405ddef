#include "engine/render/DebugUi.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RenderTestFixture.h"

namespace {

using DebugUiTest = RenderTest;

int darkPixels(const Engine::PixelImage& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += RenderTest::luminance(image.pixel(x, y)) < 70 ? 1 : 0;
    }
    return count;
}

int changedPixels(const Engine::PixelImage& a, const Engine::PixelImage& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

// The debug console: black text from the top left, "\n\r" between messages,
// kept inside its rectangle.
TEST_F(DebugUiTest, LabelDrawsBlackLinesInsideItsRectangle) {
    std::string error;
    auto ui = Engine::DebugUi::create({}, &error);
    ASSERT_NE(ui, nullptr) << error;
    const Engine::RenderList empty;
    renderer->render(view, empty);
    Engine::PixelImage sky;
    ASSERT_TRUE(renderer->readPixels(sky));

    constexpr float SIZE = 20.0f;
    const Engine::ScreenRect rect{10.0f, 10.0f, 90.0f, 2.0f * SIZE};
    Engine::LabelStyle style;
    style.fontSize = SIZE;
    renderer->render(view, empty);
    ui->beginFrame(view.targetSize, 1.0f / 60.0f);
    ui->label("\n\rWWWW WWWW WWWW WWWW\n\rMMMM", rect, style);
    ui->endFrame();
    Engine::PixelImage labelled;
    ASSERT_TRUE(renderer->readPixels(labelled));

    // The first line is empty; the second wraps at the rectangle's width and
    // its remainder falls outside the rectangle, as does the third line.
    EXPECT_EQ(darkPixels(labelled, 10, 10, 100, 10 + static_cast<int>(SIZE)), 0);
    EXPECT_GT(darkPixels(labelled, 10, 10 + static_cast<int>(SIZE), 100, 10 + static_cast<int>(2 * SIZE)),
              40);
    EXPECT_EQ(changedPixels(labelled, sky, 0, 0, WIDTH, 10), 0);
    EXPECT_EQ(changedPixels(labelled, sky, 0, 10 + static_cast<int>(2 * SIZE), WIDTH, HEIGHT), 0);
    EXPECT_EQ(changedPixels(labelled, sky, 100, 0, WIDTH, HEIGHT), 0);

    // An overlay window draws in its place, a frame later too.
    for (int frame = 0; frame < 2; ++frame) {
        renderer->render(view, empty);
        ui->beginFrame(view.targetSize, 1.0f / 60.0f);
        const Engine::DebugUiLine lines[] = {{"fps", "60.0"}, {"node", "Player", 1}};
        ui->overlayWindow("Stats", lines, {0.0f, 100.0f});
        ui->endFrame();
    }
    Engine::PixelImage overlay;
    ASSERT_TRUE(renderer->readPixels(overlay));
    EXPECT_GT(changedPixels(overlay, sky, 0, 100, 60, 140), 500);
    EXPECT_EQ(changedPixels(overlay, sky, 0, 0, WIDTH, 95), 0);
}

// The glyphs come out of the font texture as shapes: an "O" has its hole, and
// its ring covers only part of its box (a texture read as all covered, or as
// nothing, fails this).
TEST_F(DebugUiTest, GlyphsKeepTheirShape) {
    std::string error;
    auto ui = Engine::DebugUi::create({}, &error);
    ASSERT_NE(ui, nullptr) << error;
    const Engine::RenderList empty;
    renderer->render(view, empty);
    Engine::PixelImage sky;
    ASSERT_TRUE(renderer->readPixels(sky));

    Engine::LabelStyle style;
    style.fontSize = 64.0f;
    renderer->render(view, empty);
    ui->beginFrame(view.targetSize, 1.0f / 60.0f);
    ui->label("O", Engine::ScreenRect{10.0f, 10.0f, 100.0f, 80.0f}, style);
    ui->endFrame();
    Engine::PixelImage drawn;
    ASSERT_TRUE(renderer->readPixels(drawn));

    int x0 = WIDTH, y0 = HEIGHT, x1 = -1, y1 = -1;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (luminance(drawn.pixel(x, y)) >= 70) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    ASSERT_GT(x1 - x0, 20) << "no glyph drawn";
    ASSERT_GT(y1 - y0, 20);
    const int boxPixels = (x1 - x0 + 1) * (y1 - y0 + 1);
    EXPECT_LT(darkPixels(drawn, x0, y0, x1 + 1, y1 + 1), boxPixels * 6 / 10);
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    EXPECT_EQ(changedPixels(drawn, sky, cx - 2, cy - 2, cx + 3, cy + 3), 0) << "the O has no hole";
}

}  // namespace
