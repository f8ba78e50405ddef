/*
 * Stores one byte per pixel, row after row without gaps, in a buffer that reset sizes and zeroes.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// 8-bit glyph coverage, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;

    void reset(int w, int h) {
        width = w;
        height = h;
        coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    }
    // Does not check bounds: x and y must lie inside width and height.
    uint8_t at(int x, int y) const {
        return coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

}  // namespace Engine
