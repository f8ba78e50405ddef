/*
 * Renders one frame of a scene. Cameras with a target texture draw first, into their textures, and
 * the rest draw to the screen in order of depth. For each screen camera the bridge fills a view
 * and the shared list, which the renderer then draws, and a closing UI pass runs with no camera.
 */
#include "app/SceneDrawer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <vector>

void drawSceneCameras(Engine::Scene& scene, Engine::Renderer& renderer, Engine::SceneRenderer& bridge,
                      Engine::RenderList& list, glm::ivec2 drawable, Engine::UiRenderer* ui,
                      Engine::RenderTargets* targets) {
    static std::vector<Engine::Camera*> cameras;
    cameras.clear();
    scene.findObjectsOfType(cameras);
    // A stable sort, so cameras of equal depth keep the order they were found in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Engine::Camera* a, const Engine::Camera* b) { return a->depth < b->depth; });
    // Pictures first: the screenshot reads the size of the last view drawn.
    for (Engine::Camera* camera : cameras)
        if (camera->targetTexture && targets) targets->draw(scene, *camera, renderer, bridge, list);
    // Texture cameras are dropped even when targets is null, so their view never lands on the
    // screen.
    std::erase_if(cameras, [](const Engine::Camera* camera) { return camera->targetTexture != nullptr; });
    bool first = true;
    for (Engine::Camera* camera : cameras) {
        Engine::RenderView view;
        bridge.collect(scene, *camera, drawable, view, list);
        const bool over = !first && !view.drawSky;
        if (first) view.drawSky = true;  // the first view always fills the screen
        first = false;
        if (over) {
            view.environment.fogEnd =
                view.environment.fogStart;  // screen-space objects are not in the distance
            if (ui) ui->render(scene, camera, drawable);
            renderer.render(view, list);
        } else {
            renderer.render(view, list);
            if (ui) ui->render(scene, camera, drawable);
        }
    }
    if (ui) ui->render(scene, nullptr, drawable);
    // With no camera for the screen an empty view is still rendered. The list is shared and may
    // hold objects from a texture camera, so it is emptied first.
    if (cameras.empty()) {
        Engine::RenderView view;
        view.targetSize = drawable;
        list.clear();
        renderer.render(view, list);
    }
}
