#pragma once

#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"

namespace Engine {

// Draws RenderLists with OpenGL ES 3.0 into the current context's default
// framebuffer. Meshes are instanced per mesh kind, so a scene of hundreds of
// objects costs a handful of draw calls; instances outside the view are
// skipped. Order: opaque meshes front to back, sky, blob shadows, blended
// meshes back to front (per mesh kind), lines, particles.
class Renderer {
public:
    // Needs a current OpenGL ES 3.0 context (a Window's). Nothing, with the
    // reason in the log and in `error`, if a shader does not build.
    static std::unique_ptr<Renderer> create(std::string* error = nullptr);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render(const RenderView& view, const RenderList& list);

    // A software rasteriser builds its code for each kind of draw the first
    // time it is made, milliseconds each, and a level's first frame makes a
    // dozen. This makes them one kind (`piece`, from 0) at a time, into the
    // top left pixel of `targetSize`, which the next frame draws over.
    // False once every piece has been made.
    bool prepare(int piece, glm::ivec2 targetSize);

    // The last rendered target as it is now; call before the buffers are
    // swapped. Alpha is always opaque. False with a log line on a GL error.
    bool readPixels(PixelImage& image) const;

    // Waits until the GPU has finished everything drawn so far (benchmarks).
    void finish() const;
    // Call once a frame, after the last draw: hands the frame to the GPU and
    // waits until the one before the previous frame is done, so that the CPU
    // runs at most a frame ahead of the GPU even without vsync.
    void endFrame();

    const RenderStats& stats() const;

    // Once every program is built: lets the driver free its shader compiler
    // (Mesa keeps megabytes of built-in functions for it).
    static void releaseShaderCompiler();
    // Every render call between the last two endFrame calls, added up.
    const RenderStats& lastFrameStats() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
