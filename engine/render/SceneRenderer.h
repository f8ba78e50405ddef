#pragma once

#include "engine/render/RenderList.h"
#include "engine/render/RenderView.h"

#include <vector>

namespace Engine {

class AirStreaks;
class Camera;
class Scene;

// Turns what a camera sees of a scene into a RenderList: mesh renderers,
// line renderers, trails, air streaks, particle systems, blob shadows and
// the scene's environment, on the layers the camera draws. The lists are
// reused frame to frame.
class SceneRenderer {
public:
    void collect(const Scene& scene, const Camera& camera, glm::ivec2 targetSize, RenderView& view,
                 RenderList& list);

private:
    void addAirStreaks(const AirStreaks& air, RenderList& list);

    std::vector<glm::vec3> points_;
};

}  // namespace Engine
