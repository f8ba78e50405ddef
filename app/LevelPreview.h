#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {
class Gizmos;
class Renderer;
class RenderList;
class Scene;
class SceneRenderer;
struct WindowEvent;
}  // namespace Engine

// The level preview's free camera: drag to move across and along the level,
// W/S forward and back, A/D sideways, Q/E down and up, arrow keys to turn.
struct PreviewCamera {
    glm::vec3 position{9.0f, 14.0f, -14.0f};
    float yaw = -25.0f, pitch = 28.0f;
    glm::vec2 lastPointer{0.0f};
    bool dragging = false;

    glm::quat rotation() const;
    void key(const Engine::WindowEvent& e);
    void press(glm::vec2 p);
    void drag(glm::vec2 p);
    void release() { dragging = false; }
};

// Draws the scene from the preview camera, far and without the level's fog,
// with the editor's preview shapes of every behaviour.
void drawPreview(Engine::Scene& scene, Engine::Renderer& renderer, Engine::SceneRenderer& bridge,
                 Engine::RenderList& list, glm::ivec2 drawable, const PreviewCamera& cam,
                 Engine::Gizmos& gizmos);
