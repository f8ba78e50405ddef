/*
 * Keeps the enabled cameras in a list owned by the engine context, and converts points between the
 * world and the screen. A camera joins the list in onEnable and leaves it in onDisable or its
 * destructor; main() searches it in enabling order. The conversions work from the node's position
 * and rotation and read the screen's size anew on each call. Both directions share
 * verticalFieldOfView, so they agree on how much the view shows.
 */
#include "engine/render/Camera.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {
// In the engine context, like every run-wide list: a process-wide one could
// die at exit before the scenes whose cameras are still in it.
struct EnabledCameras {
    std::vector<Camera*> list;
};
std::vector<Camera*>& enabledCameras() {
    return Context::current().get<EnabledCameras>().list;
}

// Does nothing when the context or the list is gone, so a camera may be destroyed after them. A
// camera that is not listed changes nothing either, which lets the destructor follow an earlier
// onDisable.
void unregister(Camera* camera) {
    if (!Context::exists()) return;
    EnabledCameras* cameras = Context::current().find<EnabledCameras>();
    if (!cameras) return;
    cameras->list.erase(std::remove(cameras->list.begin(), cameras->list.end(), camera), cameras->list.end());
}
}  // namespace

namespace {
// A layer mask as content: a list of layer numbers.
void layerList(Fields& f, const char* name, uint32_t& mask) {
    std::vector<int> layers;
    for (int layer = 0; layer < 32; ++layer)
        if ((mask >> layer) & 1u) layers.push_back(layer);
    const std::vector<int> before = layers;
    f.list(name, layers);
    // A list that comes back as it went in leaves the mask alone. Otherwise the mask is rebuilt
    // from zero: {0, 3} gives binary 1001, and a repeated number sets the same bit again.
    if (layers == before) return;
    uint32_t read = 0;
    for (int layer : layers) {
        if (layer < 0 || layer > 31) {
            f.reject(name, "layer " + std::to_string(layer) + " is not 0..31");
            continue;
        }
        read |= 1u << layer;
    }
    mask = read;
}
}  // namespace

void Camera::describe(Fields& f) {
    f.field("fieldOfView", fieldOfView);
    f.field("fitWidthAspect", fitWidthAspect);
    f.field("nearClip", nearClip);
    f.field("farClip", farClip);
    f.field("orthographic", orthographic);
    f.field("orthographicSize", orthographicSize);
    f.field("depth", depth);
    layerList(f, "cullingMask", cullingMask);
    layerList(f, "seeThroughLayers", seeThroughMask);
    f.field("clearSky", clearSky);
    f.field("isMain", isMain);
}

// Also here, in case a camera goes without a disable call.
Camera::~Camera() {
    onDisable();
}

void Camera::onEnable() {
    enabledCameras().push_back(this);
}

void Camera::onDisable() {
    unregister(this);
}

Camera* Camera::main() {
    for (Camera* c : enabledCameras())
        if (c->isMain) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return enabledCameras();
}

float Camera::aspect() {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::verticalFieldOfView(float targetAspect) const {
    if (!(fitWidthAspect > 0.0f) || !(targetAspect > 0.0f) || targetAspect >= fitWidthAspect)
        return fieldOfView;
    // tan(half field) times fitWidthAspect is the half width to keep; dividing by the target's
    // aspect gives the half height that shows it. With 90 degrees, a fit aspect of 1 and a target
    // of 0.5, the tangent goes from 1 to 2 and the field to about 127 degrees.
    const float halfTan = std::tan(glm::radians(fieldOfView) * 0.5f) * fitWidthAspect / targetAspect;
    return glm::degrees(2.0f * std::atan(halfTan));
}

glm::vec3 Camera::worldToCameraPoint(const glm::vec3& worldPoint) const {
    return glm::inverse(node()->rotation()) * (worldPoint - node()->position());
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 v = worldToCameraPoint(worldPoint);
    float halfHeight;  // of the view at the point's distance, world units
    if (orthographic) {
        halfHeight = orthographicSize;
    } else {
        halfHeight = v.z * std::tan(glm::radians(verticalFieldOfView(aspect())) * 0.5f);
        if (halfHeight == 0.0f) halfHeight = 1e-6f;  // on the camera's plane: far off screen, not NaN
    }
    const float halfWidth = halfHeight * aspect();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Orthographic with size 5 on a 1000 by 500 screen: halfWidth is 10, so v.x = 5 lands at pixel
    // 750.
    return {(v.x / halfWidth + 1.0f) * 0.5f * w, (v.y / halfHeight + 1.0f) * 0.5f * h, v.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screenPoint) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float ndcX = screenPoint.x / w * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / h * 2.0f - 1.0f;
    const float halfHeight =
        orthographic ? orthographicSize
                     : screenPoint.z * std::tan(glm::radians(verticalFieldOfView(aspect())) * 0.5f);
    // Undoes worldToScreenPoint for the same z. In perspective the view shrinks to a point at z =
    // 0, so the result there is the camera's own position.
    const glm::vec3 v(ndcX * halfHeight * aspect(), ndcY * halfHeight, screenPoint.z);
    return node()->position() + node()->rotation() * v;
}

}  // namespace Engine
