#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Renderer;
class RenderTargets;
class RenderList;
class Scene;
class SceneRenderer;
class UiRenderer;
}  // namespace Engine

// Draws a scene through each of its cameras, in order of depth, with the UI
// canvases that render through them: a camera that draws over the scene (the
// UI camera) shows its canvases first and its 3-D objects (the shop's
// character, the flying coins) in front of them, without fog.
void drawSceneCameras(Engine::Scene& scene, Engine::Renderer& renderer, Engine::SceneRenderer& bridge,
                      Engine::RenderList& list, glm::ivec2 drawable, Engine::UiRenderer* ui = nullptr,
                      Engine::RenderTargets* targets = nullptr);
