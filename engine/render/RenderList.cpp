/*
 * Gathers one frame's draw items; strips share the linePoints array and refer to it by index, so
 * lines and linePoints must be cleared together.
 */
#include "engine/render/RenderList.h"

namespace Engine {

void RenderList::clear() {
    meshes.clear();
    lines.clear();
    linePoints.clear();
    particles.clear();
    shadows.clear();
}

void RenderList::addLine(std::span<const glm::vec3> worldPoints, float width, const glm::vec4& colour) {
    addLine(worldPoints, width, colour, width, 1.0f);
}

void RenderList::addLine(std::span<const glm::vec3> worldPoints, float width, const glm::vec4& colour,
                         float endWidth, float endAlphaScale) {
    if (worldPoints.size() < 2) return;
    LineStrip line;
    // Taken before the insert below: with 5 points stored, a strip of 3 starts at 5 and the next
    // one at 8.
    line.firstPoint = static_cast<uint32_t>(linePoints.size());
    line.pointCount = static_cast<uint32_t>(worldPoints.size());
    line.width = width;
    line.colour = colour;
    line.endWidth = endWidth;
    line.endAlpha = colour.a * endAlphaScale;
    linePoints.insert(linePoints.end(), worldPoints.begin(), worldPoints.end());
    lines.push_back(line);
}

}  // namespace Engine
