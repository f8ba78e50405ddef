/*
 * Builds the view and projection matrices of a RenderCamera and uses their product to go between
 * world points and viewport pixels. worldToViewport applies the product and viewportRay its
 * inverse, so both follow the same clamped planes and field of view as projection. Nothing is kept
 * between calls.
 */
#include "engine/render/CameraMatrices.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

glm::mat4 CameraMatrices::view(const RenderCamera& camera) {
    // Normalised first, since a quaternion that is not of unit length would bring scale into the
    // matrix.
    glm::mat4 cameraToWorld = glm::mat4_cast(glm::normalize(camera.rotation));
    cameraToWorld[3] = glm::vec4(camera.worldPosition, 1.0f);
    // Camera space is left-handed like the world (looking along +z); GL's eye
    // space looks along -z. Mirroring z is the whole conversion. It flips the
    // winding of triangles on screen, which the renderer accounts for.
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return mirrorZ * glm::inverse(cameraToWorld);
}

glm::mat4 CameraMatrices::projection(const RenderCamera& camera, float aspect) {
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    // Near stays above zero, as a perspective projection needs, and far stays beyond near, since
    // equal planes would make the depth scale divide by zero.
    const float nearDistance = std::max(camera.nearDistance, 1e-4f);
    const float farDistance = std::max(camera.farDistance, nearDistance * 1.001f);
    if (camera.orthographic) {
        const float h = camera.orthographicSize;
        return glm::ortho(-h * safeAspect, h * safeAspect, -h, h, nearDistance, farDistance);
    }
    const float fov = glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f));
    return glm::perspective(fov, safeAspect, nearDistance, farDistance);
}

glm::mat4 CameraMatrices::viewProjection(const RenderCamera& camera, float aspect) {
    return projection(camera, aspect) * view(camera);
}

CameraMatrices::ScreenPoint CameraMatrices::worldToViewport(const RenderCamera& camera,
                                                            glm::ivec2 viewportSize,
                                                            const glm::vec3& worldPoint) {
    const float aspect =
        viewportSize.y > 0 ? static_cast<float>(viewportSize.x) / static_cast<float>(viewportSize.y) : 1.0f;
    const glm::vec4 clip = viewProjection(camera, aspect) * glm::vec4(worldPoint, 1.0f);
    ScreenPoint result;
    const glm::vec3 forward = glm::normalize(camera.rotation) * glm::vec3(0.0f, 0.0f, 1.0f);
    result.depth = glm::dot(worldPoint - camera.worldPosition, forward);
    // A point on the plane of a perspective camera has no place on the screen: the pixel stays at
    // zero, while depth is already set.
    if (std::fabs(clip.w) < 1e-12f) return result;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip y points up and pixel y points down, hence the subtraction. In 800 by 600, ndc (0.5,
    // 0.5) gives pixel (600, 150).
    result.pixel = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(viewportSize.x),
                    (0.5f - ndc.y * 0.5f) * static_cast<float>(viewportSize.y)};
    return result;
}

CameraMatrices::Ray CameraMatrices::viewportRay(const RenderCamera& camera, glm::ivec2 viewportSize,
                                                glm::vec2 pixel) {
    const float aspect =
        viewportSize.y > 0 ? static_cast<float>(viewportSize.x) / static_cast<float>(viewportSize.y) : 1.0f;
    const glm::mat4 inverse = glm::inverse(viewProjection(camera, aspect));
    const glm::vec2 ndc = {pixel.x / static_cast<float>(std::max(viewportSize.x, 1)) * 2.0f - 1.0f,
                           1.0f - pixel.y / static_cast<float>(std::max(viewportSize.y, 1)) * 2.0f};
    // The pixel's points on the near plane (z = -1) and the far plane (z = 1). Dividing by w turns
    // them back into world positions. Taking the direction from both points also suits an
    // orthographic camera, whose rays are parallel and do not meet at its position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = glm::vec3(nearPoint);
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return ray;
}

}  // namespace Engine
