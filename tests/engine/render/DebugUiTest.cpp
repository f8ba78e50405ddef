#include "engine/render/DebugUi.h"

#include <gtest/gtest.h>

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

}  // namespace
