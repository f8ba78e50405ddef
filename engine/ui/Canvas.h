#pragma once

#include "engine/core/WeakRef.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Scene;

// The root of a screen-space UI tree. Its children are laid out in reference
// pixels (1080 x 1920 portrait by default) scaled to the screen, drawn over
// the 3-D scene and stacked with other canvases by sorting layer, then
// sorting order (a larger value is on top; equal values keep the order in
// which the canvases were enabled). A canvas below another canvas is laid out
// as a plain container of the outer one.
class Canvas : public Component {
public:
    // How reference pixels map to screen pixels.
    enum class ScaleMode {
        // The smaller of width and height scale: the whole reference area is
        // visible, the screen's extra length widens or lengthens the canvas.
        Expand,
        // The larger of the two: the reference area fills the screen and may
        // be cut on one axis.
        Shrink,
        // Between width (0) and height (1) by matchWidthOrHeight, blended
        // logarithmically.
        MatchWidthOrHeight,
    };

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode scaleMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    ~Canvas() override;
    const char* typeName() const override { return "Canvas"; }
    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

    int32_t sortingLayerId() const { return sortingLayerId_; }
    // An identifier of engine/render/SortingLayers (asserts on an unknown one).
    void setSortingLayerId(int32_t id);
    // False, keeping the layer, for a name no sorting layer has.
    bool setSortingLayerName(std::string_view name);

    // The camera the canvas renders through (its UI pass is drawn with that
    // camera's pass); null: drawn after every camera.
    Camera* worldCamera() const { return worldCamera_.get(); }
    void setWorldCamera(Camera* camera) { worldCamera_ = camera; }

    // Screen pixels per reference pixel at the current Screen size.
    float scaleFactor() const;
    // The canvas in reference pixels: the screen divided by scaleFactor().
    glm::vec2 size() const;
    // Order key among canvases: enable order, for equal layer and order.
    uint64_t enableSequence() const { return enableSequence_; }

    // The enabled canvases of `scene` on active nodes, not inside another
    // canvas, bottom first. `out` is cleared; its storage is reused.
    static void collectSorted(const Scene& scene, std::vector<Canvas*>& out);
    // True when `a` is drawn below `b`.
    static bool drawnBelow(const Canvas& a, const Canvas& b);
    // The outermost enabled canvas at or above `node`, or null.
    static Canvas* rootCanvasOf(const Node& node);

private:
    int32_t sortingLayerId_ = 0;
    WeakRef<Camera> worldCamera_;
    uint64_t enableSequence_ = 0;
};

}  // namespace Engine
