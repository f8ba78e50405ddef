#pragma once

#include "engine/ui/UiShape.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// The procedural icons as signed distance fields: each icon is drawn in a
// square of [-EXTENT, EXTENT] units (y up; the shapes keep within about
// +-0.95) and baked once into an atlas of 8-bit distance cells, which the UI
// shader turns into crisp edges at any size.
class IconShapes {
public:
    static constexpr int CELL = 128;  // pixels of a cell's side
    static constexpr int COLUMNS = 8;
    static constexpr float EXTENT = 1.1f;  // half the cell's side, in units
    static constexpr float RANGE = 0.25f;  // units from the edge to a stored 0 or 255

    // Signed distance (negative inside) in units, for an icon shape.
    static float distance(UiShape icon, glm::vec2 p);

    static int atlasWidth() { return COLUMNS * CELL; }
    static int atlasHeight() { return ((UiShapes::ICON_COUNT + COLUMNS - 1) / COLUMNS) * CELL; }
    // 8-bit cells, top row first: 0.5 - distance / (2 RANGE).
    static void bakeAtlas(std::vector<uint8_t>& out);
    // Texture coordinates of an icon's cell: u0, t0 (top), u1, t1 (bottom).
    static glm::vec4 cellUv(int iconIndex);
};

}  // namespace Engine
