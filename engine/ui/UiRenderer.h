#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Camera;
class Scene;
class UiDrawList;

// Draws canvases with OpenGL ES 3.0 over what is in the current framebuffer:
// one instanced batch per text page in use (usually one draw call for the
// whole UI), no depth. Texts come from a bounded atlas of laid-out texts.
class UiRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        int atlasPages = 0;
        int atlasRows = 0;         // the heights of the text pages, added up
        uint64_t textLayouts = 0;  // since creation
    };

    // Needs a current OpenGL ES 3.0 context. Nothing, with the reason in the
    // log and in `error`, when the shaders do not build.
    static std::unique_ptr<UiRenderer> create(std::string* error = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The canvases of `scene` that render through `camera`; with null, those
    // without an enabled camera. Call right before that camera's 3-D pass
    // when it draws over the scene (its objects in front of the UI), or
    // after it when it clears the screen.
    void render(const Scene& scene, const Camera* camera, glm::ivec2 drawableSize);
    // Every canvas of the scene, in order.
    void renderAll(const Scene& scene, glm::ivec2 drawableSize);
    void render(const UiDrawList& list, glm::ivec2 drawableSize);

    // Of the last render call.
    const Stats& stats() const;

private:
    struct Impl;
    explicit UiRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
