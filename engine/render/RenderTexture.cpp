/*
 * Clamps sizes to at least 1x1, so 0x-5 becomes 1x1, and records each finished draw.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace Engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

void RenderTexture::markRendered(uint32_t textureName) {
    textureName_ = textureName;
    renderPending_ = false;
    ++renderCount_;
}

}  // namespace Engine
