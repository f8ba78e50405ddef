#pragma once

#include <cstdint>

namespace Engine {

// What the last Renderer::render call did (for the debug overlay and tests).
struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t meshInstancesDrawn = 0;
    // Outside the view, not sent to the GPU.
    uint32_t meshInstancesCulled = 0;
    uint32_t triangles = 0;
    uint32_t lineSegments = 0;
    uint32_t particles = 0;
    uint32_t shadows = 0;
};

}  // namespace Engine
