/*
 * Spins its node about its own z axis at a steady rate.
 */
#include "game/views/RectTransformRotation.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace Skyling::Views {

void RectTransformRotation::describe(Engine::Fields& f) {
    f.field("speed", speed);
}

void RectTransformRotation::update() {
    // Scaled by the frame time: at speed 50 a frame of 0.02 seconds turns the node by 1 degree.
    node()->rotate(glm::vec3(0.0f, 0.0f, -1.0f), speed * Engine::Time::deltaTime(), Engine::Space::Self);
}

}  // namespace Skyling::Views
