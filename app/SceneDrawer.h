#pragma once

#include <glm/glm.hpp>

namespace Engine {
class Renderer;
class RenderList;
class Scene;
class SceneRenderer;
}  // namespace Engine

// Draws a scene through each of its cameras, in order of depth.
void drawSceneCameras(Engine::Scene& scene, Engine::Renderer& renderer, Engine::SceneRenderer& bridge,
                      Engine::RenderList& list, glm::ivec2 drawable);
