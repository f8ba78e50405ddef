/*
 * Moves 3-D objects by screen pixels: an offset in pixels is turned into world units at the
 * object's depth and applied to its x and y. Depth is left alone, so one conversion factor holds
 * for the whole calculation. Both entry points return the position unchanged when the camera or
 * depth rules out that conversion.
 */
#include "engine/ui/SafeAreaPlacement.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// World units per screen pixel at `depth` in front of a perspective camera.
float unitsPerPixel(const Camera& camera, float depth) {
    // The view's height at this depth over the screen's height: 90 degrees at depth 5 on 1000
    // pixels gives 10 / 1000 = 0.01.
    return 2.0f * depth * std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f) /
           static_cast<float>(Screen::height());
}

}  // namespace

SafeAreaPlacement::Fit SafeAreaPlacement::follow(const Camera* camera, const glm::vec3& localPosition,
                                                 glm::vec2 designedCentre, glm::vec2 designedSize,
                                                 glm::vec2 centre, glm::vec2 size) {
    // Written as !(x > 0) so that NaN is turned away as well as zero and negatives.
    if (!camera || camera->orthographic || !(localPosition.z > 0.0f) || !(designedSize.x > 0.0f) ||
        !(designedSize.y > 0.0f))
        return {localPosition, 1.0f};
    const float perPixel = unitsPerPixel(*camera, localPosition.z);
    const glm::vec2 middle(static_cast<float>(Screen::width()) * 0.5f,
                           static_cast<float>(Screen::height()) * 0.5f);
    const float scale = std::clamp(std::min(size.x / designedSize.x, size.y / designedSize.y), 0.0f, 1.0f);
    // Its place relative to the rectangle, shrunk with it.
    const glm::vec2 designedAt = middle + glm::vec2(localPosition) / perPixel;
    // With a width of 800 designed as 1000, the scale is 0.8, and a point 100 pixels right of the
    // designed centre lands 80 right of the new one.
    const glm::vec2 at = centre + (designedAt - designedCentre) * scale;
    const glm::vec2 local = (at - middle) * perPixel;
    return {{local.x, local.y, localPosition.z}, scale};
}

glm::vec3 SafeAreaPlacement::place(const Camera* camera, const glm::vec3& localPosition, Anchor anchor) {
    if (!camera || camera->orthographic || !(localPosition.z > 0.0f)) return localPosition;
    const Screen::Rect area = Screen::safeArea();
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    const float left = area.x, right = width - (area.x + area.width);
    const float bottom = area.y, top = height - (area.y + area.height);
    // Screen pixels the view's content moved by (y up).
    const float shiftX = (left - right) * 0.5f;
    // The middle moves by half the difference of the insets: 60 at the bottom and 20 at the top
    // raise it by 20.
    const float shiftY = anchor == Anchor::Top      ? -top
                         : anchor == Anchor::Bottom ? bottom
                                                    : (bottom - top) * 0.5f;
    const float perPixel = unitsPerPixel(*camera, localPosition.z);
    return localPosition + glm::vec3(shiftX * perPixel, shiftY * perPixel, 0.0f);
}

}  // namespace Engine
