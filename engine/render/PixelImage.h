/*
 * Holds an image as packed bytes, four per pixel, row after row.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine {

// RGBA8 pixels, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Coordinates must lie inside the image. At width 10, pixel (3, 2) starts at byte 92.
    glm::u8vec4 pixel(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

}  // namespace Engine
