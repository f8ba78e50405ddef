#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderCamera.h"
#include "engine/render/RenderEnvironment.h"

namespace Engine {

// Where and how one RenderList is drawn.
struct RenderView {
    RenderCamera camera;
    RenderEnvironment environment;
    // Size of the target (the window's drawable) in pixels.
    glm::ivec2 targetSize{0};
    // Part of the target drawn into, in pixels from the top left: x, y, width,
    // height. A zero width or height means the whole target.
    glm::ivec4 viewport{0};
    // Fill the viewport with the sky; off to draw a second view over a first
    // (its depth is cleared when it has opaque meshes).
    bool drawSky = true;
};

}  // namespace Engine
