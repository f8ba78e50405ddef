#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace Engine {

// A camera-facing ribbon through a run of points of the RenderList (see
// RenderList::addLine). The width is in world units; however far away, a line
// is drawn at least about one pixel wide, so thin strings stay visible.
struct LineStrip {
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
    float width = 0.02f;
    // RGBA, 0..1.
    glm::vec4 colour{1.0f};
    // At the last point, going evenly from width and colour at the first
    // (trails narrow and fade toward their end).
    float endWidth = 0.02f;
    float endAlpha = 1.0f;
};

}  // namespace Engine
