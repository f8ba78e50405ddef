/*
 * Checks that a rendered frame survives the trip to a PNG file and back, and that failed writes
 * are reported. The first test renders, keeps the pixels read from the renderer as reference,
 * captures to disk and decodes the file with stb_image. The second calls writePng directly with a
 * hand-made image, so it needs no renderer.
 */
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/RenderTestFixture.h"

namespace {

using ScreenshotTest = RenderTest;

TEST_F(ScreenshotTest, CaptureWritesAPngOfTheFrameAtItsSize) {
    Engine::RenderList list;
    list.addMesh(instance(Engine::MeshKind::Sphere, {0.5f, 0, 0}));
    renderer->render(view, list);
    Engine::PixelImage frame;
    ASSERT_TRUE(renderer->readPixels(frame));

    TempFolder folder;
    const auto file = folder.path() / "shot.png";
    std::string error;
    ASSERT_TRUE(Engine::Screenshot::capture(*renderer, file, &error)) << error;

    int width = 0, height = 0, channels = 0;
    // Asking for four channels fixes the stride at 4 bytes per pixel, whatever the file stores.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, view.targetSize.x);
    EXPECT_EQ(height, view.targetSize.y);
    // Same pixels, same row order, opaque.
    for (auto [x, y] :
         {std::pair{width / 2 + 5, height / 2}, std::pair{1, 1}, std::pair{width - 2, height - 2}}) {
        // Rows are tightly packed from row 0, so pixel (1, 1) starts at byte (width + 1) * 4.
        // Samples near opposite corners would expose a flipped row order.
        const stbi_uc* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
        EXPECT_EQ(glm::u8vec4(p[0], p[1], p[2], p[3]), frame.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(p[3], 255);
    }
    stbi_image_free(pixels);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot.png.tmp"));
}

TEST(Screenshot, AFileThatCannotBeWrittenIsReportedWithItsPath) {
    // The log is shared between tests; clearing it ties the last line to the write below.
    Engine::Log::clearForTests();
    TempFolder folder;
    Engine::PixelImage image;
    image.width = 2;
    image.height = 1;
    // Two pixels of four bytes each, so the buffer matches the 2 x 1 size and only the path can
    // fail.
    image.rgba.assign(8, 128);
    const auto file = folder.path() / "missing-folder" / "shot.png";
    std::string error;
    EXPECT_FALSE(Engine::Screenshot::writePng(file, image, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    ASSERT_FALSE(Engine::Log::lines().empty());
    EXPECT_NE(Engine::Log::lines().back().find(file.string()), std::string::npos);

    // Pixels that do not match the size are refused, not read past.
    image.rgba.resize(4);
    EXPECT_FALSE(Engine::Screenshot::writePng(folder.path() / "short.png", image, &error));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "short.png"));
}

}  // namespace
