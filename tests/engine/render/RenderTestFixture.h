/*
 * Gives render tests a renderer on a small offscreen window and reads each frame passed through
 * render() back as an image whose pixels can be checked. SetUp opens the window before it creates
 * the renderer, and takes the view's target size from the window. Tests then fill a render list,
 * with instance() to build its meshes, and hand it to render().
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "support/OffscreenWindow.h"

// An offscreen window with a renderer. Set SKYLING_RENDER_TEST_PNG_DIR to
// keep every frame a test renders as a PNG there (for looking at failures).
class RenderTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 120;
    static constexpr int HEIGHT = 200;

    void SetUp() override {
        // Without a context the tests are skipped, but a renderer that cannot be created is a
        // failure.
        if (!offscreen.open(WIDTH, HEIGHT)) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context on the offscreen video driver: " << offscreen.error;
        }
        std::string error;
        renderer = Engine::Renderer::create(&error);
        ASSERT_NE(renderer, nullptr) << error;
        view.targetSize = offscreen.window->drawableSize();
        view.camera.worldPosition = {0.0f, 0.0f, -5.0f};
    }

    Engine::PixelImage render(const Engine::RenderList& list) {
        renderer->render(view, list);
        Engine::PixelImage image;
        EXPECT_TRUE(renderer->readPixels(image));
        if (const char* dir = std::getenv("SKYLING_RENDER_TEST_PNG_DIR")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." +
                               std::to_string(frame++) + ".png";
            // Parameterised tests have slashes in their names, which would read as folders in the
            // path.
            for (char& c : name) {
                if (c == '/') c = '_';
            }
            Engine::Screenshot::writePng(std::filesystem::path(dir) / name, image);
        }
        return image;
    }

    static Engine::MeshInstance instance(Engine::MeshKind mesh, const glm::vec3& position,
                                         const glm::vec4& colour = {0.9f, 0.1f, 0.1f, 1.0f},
                                         const glm::vec3& scale = glm::vec3(1.0f)) {
        Engine::MeshInstance m;
        m.mesh = mesh;
        // Scales first, then moves, so the position itself is not scaled.
        m.worldMatrix = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
        m.colour = colour;
        return m;
    }

public:
    static bool isRed(glm::u8vec4 p) { return p.r > 110 && p.r > 2 * p.g && p.r > 2 * p.b; }
    // The weights add up to 10, so white gives 255 and the result stays within 0 to 255.
    static int luminance(glm::u8vec4 p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

protected:
    // Declared before the renderer so that it is destroyed after it.
    OffscreenWindow offscreen;
    std::unique_ptr<Engine::Renderer> renderer;
    Engine::RenderView view;
    int frame = 0;
};
