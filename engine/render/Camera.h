#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class RenderTexture;

// A view into the scene from its node: it looks along the node's +z with the
// node's +y up (left-handed). Screen points are pixels from the left and
// bottom edges of Screen, with z the distance in front of the camera along
// its forward axis, in world units.
class Camera : public Component {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    float fieldOfView = 60.0f;  // vertical, degrees
    // On a screen narrower than this (width over height), the view keeps the
    // width fieldOfView shows at this aspect and widens vertically: a tall
    // phone sees as much across as this shape and more above and below.
    // 0 keeps the vertical field on every screen.
    float fitWidthAspect = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, world units
    float depth = 0.0f;             // cameras draw in increasing depth
    // Bit n set: nodes on layer n are drawn. Content gives a list of layers.
    uint32_t cullingMask = ALL_LAYERS;
    // Meshes on these layers (bit n: layer n) that stand between the camera
    // and a CameraFocus are drawn faded. Content gives a list of layers.
    uint32_t seeThroughMask = 0;
    bool clearSky = true;  // clear to the sky (true) or draw over what is there
    bool isMain = false;   // the scene's main camera
    // Set by code: the camera draws into this picture, when it asks for it,
    // instead of onto the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    ~Camera() override;
    const char* typeName() const override { return "Camera"; }
    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

    // The first enabled camera (in enabling order) with isMain set, or null.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    bool seesThroughLayer(int layer) const {
        return layer >= 0 && layer < 32 && (seeThroughMask >> layer) & 1u;
    }
    // Width over height of the screen.
    static float aspect();
    // The vertical field of view in degrees on a target of this aspect.
    float verticalFieldOfView(float targetAspect) const;

    glm::vec3 worldToScreenPoint(const glm::vec3& worldPoint) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screenPoint) const;
    // The point in the camera's own axes (x right, y up, z forward).
    glm::vec3 worldToCameraPoint(const glm::vec3& worldPoint) const;
};

}  // namespace Engine
