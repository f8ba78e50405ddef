#pragma once

#include <memory>
#include <vector>

namespace Engine {

class Camera;
class Renderer;
class RenderList;
class RenderTexture;
class Scene;
class SceneRenderer;

// The GL side of RenderTextures: a framebuffer with a colour texture and a
// depth buffer each, made on first draw and deleted once the RenderTexture is
// gone. Needs the current GL context of the window for its whole life.
class RenderTargets {
public:
    RenderTargets();
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Draws what `camera` sees into its target texture when that asks for it,
    // on a transparent background, then binds the screen again.
    void draw(const Scene& scene, const Camera& camera, Renderer& renderer, SceneRenderer& bridge,
              RenderList& list);
    // Deletes the GL objects of textures nobody holds any more.
    void collect();

    size_t count() const { return targets_.size(); }

private:
    struct Target;
    std::vector<std::unique_ptr<Target>> targets_;
};

}  // namespace Engine
