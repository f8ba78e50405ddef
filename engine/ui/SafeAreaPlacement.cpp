#include "engine/ui/SafeAreaPlacement.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Engine {

glm::vec3 SafeAreaPlacement::place(const Camera* camera, const glm::vec3& localPosition, Anchor anchor) {
    if (!camera || camera->orthographic || !(localPosition.z > 0.0f)) return localPosition;
    const Screen::Rect area = Screen::safeArea();
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    const float left = area.x, right = width - (area.x + area.width);
    const float bottom = area.y, top = height - (area.y + area.height);
    // Screen pixels the view's content moved by (y up).
    const float shiftX = (left - right) * 0.5f;
    const float shiftY = anchor == Anchor::Top ? -top : anchor == Anchor::Bottom ? bottom : (bottom - top) * 0.5f;
    const float unitsPerPixel =
        2.0f * localPosition.z * std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f) / height;
    return localPosition + glm::vec3(shiftX * unitsPerPixel, shiftY * unitsPerPixel, 0.0f);
}

}  // namespace Engine
