#pragma once

#include "engine/ui/UiDrawItem.h"

#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Scene;

// What the canvases of a scene draw, bottom first; built without a GL
// context (the renderer turns it into batches). The storage is reused from
// frame to frame.
class UiDrawList {
public:
    std::vector<UiDrawItem> items;

    // The canvases that render through `camera` (or, for null, those with no
    // enabled camera), or every canvas when `everyCanvas` is set.
    void build(const Scene& scene, const Camera* camera, bool everyCanvas = false);
    static bool drawsThrough(const Canvas& canvas, const Camera* camera);

private:
    void addCanvas(const Canvas& canvas);
    std::vector<Canvas*> canvases_;
};

}  // namespace Engine
