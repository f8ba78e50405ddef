/*
 * Moves a free camera by keys and pointer, and draws a scene through it in place of the scene's
 * own camera. The input methods change only the camera's position, angles and drag state;
 * drawPreview() reads the position and angles afresh on each call, so a change shows at the next
 * draw. The scene still needs a main camera, because its view is the starting point that the
 * preview then alters.
 */
#include "app/LevelPreview.h"

#include "engine/platform/WindowEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

glm::quat PreviewCamera::rotation() const {
    return Engine::eulerToQuat({pitch, yaw, 0.0f});
}

void PreviewCamera::key(const Engine::WindowEvent& e) {
    // Taken from the current angles, so W, S, A and D follow the view, pitch included, while Q and
    // E move along the world's vertical axis.
    const glm::quat r = rotation();
    const glm::vec3 fwd = r * glm::vec3(0, 0, 1), right = r * glm::vec3(1, 0, 0);
    const float step = 2.0f;
    switch (e.keyCode) {
        case 'w':
            position += fwd * step;
            break;
        case 's':
            position -= fwd * step;
            break;
        case 'a':
            position -= right * step;
            break;
        case 'd':
            position += right * step;
            break;
        case 'q':
            position.y -= step;
            break;
        case 'e':
            position.y += step;
            break;
        default:
            break;
    }
    if (e.keyCode == 0x4000004F) yaw += 4.0f;    // right arrow
    if (e.keyCode == 0x40000050) yaw -= 4.0f;    // left arrow
    if (e.keyCode == 0x40000051) pitch += 4.0f;  // down arrow
    if (e.keyCode == 0x40000052) pitch -= 4.0f;  // up arrow
}

void PreviewCamera::press(glm::vec2 p) {
    dragging = true;
    lastPointer = p;
}

void PreviewCamera::drag(glm::vec2 p) {
    if (dragging) {
        // Works along the world's axes whatever way the camera is turned: 100 pixels to the right
        // move it 5 units towards negative x, 100 pixels down move it 15 units along z.
        const glm::vec2 d = p - lastPointer;
        position.x -= d.x * 0.05f;
        position.z += d.y * 0.15f;
    }
    lastPointer = p;
}

void drawPreview(Engine::Scene& scene, Engine::Renderer& renderer, Engine::SceneRenderer& bridge,
                 Engine::RenderList& list, glm::ivec2 drawable, const PreviewCamera& cam,
                 Engine::Gizmos& gizmos) {
    Engine::Camera* main = Engine::Camera::main();
    if (!main) return;
    Engine::RenderView view;
    bridge.collect(scene, *main, drawable, view, list);
    // These settings must follow collect(), which is handed the same view and could otherwise
    // overwrite them.
    view.camera.worldPosition = cam.position;
    view.camera.rotation = cam.rotation();
    view.camera.farDistance = 600.0f;
    view.environment.fogStart = 150.0f;
    view.environment.fogEnd = 500.0f;
    view.drawSky = true;
    // Emptied first, or the shapes of earlier draws would pile up.
    gizmos.clear();
    for (Engine::Component* c : scene.components())
        if (auto* b = dynamic_cast<Engine::Behaviour*>(c)) b->onDrawGizmos(gizmos);
    for (const auto& g : gizmos.shapes) {
        Engine::MeshInstance m;
        m.mesh =
            g.kind == Engine::Gizmos::Shape::Kind::Sphere ? Engine::MeshKind::Sphere : Engine::MeshKind::Box;
        // Scaled first and then moved, so the size does not stretch the centre's offset.
        m.worldMatrix = glm::scale(glm::translate(glm::mat4(1.0f), g.center), g.size);
        // Colours go from 0-255 to 0-1; the fixed alpha of 140 becomes about 0.55.
        m.colour = glm::vec4(g.color.r, g.color.g, g.color.b, 140) / 255.0f;
        m.flags = Engine::MESH_UNLIT | Engine::MESH_NO_FOG;
        list.addMesh(m);
    }
    renderer.render(view, list);
}
