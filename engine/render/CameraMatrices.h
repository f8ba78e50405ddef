#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderCamera.h"

namespace Engine {

// The one place where the engine's left-handed world (x right, y up, z
// forward) meets OpenGL's right-handed eye space (camera looking down -z):
// the view matrix mirrors z. Everything else, on the CPU and in shaders,
// works in world coordinates.
class CameraMatrices {
public:
    // World to GL eye space.
    static glm::mat4 view(const RenderCamera& camera);
    // GL eye space to clip space; aspect = viewport width / height.
    static glm::mat4 projection(const RenderCamera& camera, float aspect);
    static glm::mat4 viewProjection(const RenderCamera& camera, float aspect);

    // Where a world point lands in a viewport of `viewportSize` pixels, from
    // its top left, and its distance in front of the camera (negative:
    // behind it, and the pixel position is then meaningless).
    struct ScreenPoint {
        glm::vec2 pixel{0.0f};
        float depth = 0.0f;
    };
    static ScreenPoint worldToViewport(const RenderCamera& camera, glm::ivec2 viewportSize,
                                       const glm::vec3& worldPoint);

    // The world ray through a pixel of the viewport (from the top left):
    // origin on the near plane and unit direction.
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };
    static Ray viewportRay(const RenderCamera& camera, glm::ivec2 viewportSize, glm::vec2 pixel);
};

}  // namespace Engine
