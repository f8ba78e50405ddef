/*
 * Sweeps a node back and forth along world x at constant speed while it spins about its own y
 * axis, both scaled by frame time.
 */
#include "game/hazards/CylinderSpikesScript.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace {
constexpr float SPIN_DEGREES_PER_SECOND = 300.0f;
}

void CylinderSpikesScript::describe(Engine::Fields& fields) {
    fields.field("movingSpkies", movingSpkies);
}

void CylinderSpikesScript::update() {
    if (!movingSpkies) return;
    const float dt = Engine::Time::deltaTime();
    const bool towardMinusX = switchFlag;
    distance += towardMinusX ? -SPEED * dt : SPEED * dt;

    // Only the world x is driven, absolutely; it reverses past the bound, unclamped.
    const glm::vec3 p = movingSpkies->position();
    movingSpkies->setPosition({distance, p.y, p.z});
    // The test follows the move: at 60 Hz a step is 0.083, so from 0 the 34th step shows 2.83 and
    // the next one heads back.
    if (towardMinusX && distance < -DISTANCE_VARIATION) switchFlag = false;
    if (!towardMinusX && distance > DISTANCE_VARIATION) switchFlag = true;

    movingSpkies->rotate(glm::vec3(0.0f, 1.0f, 0.0f), SPIN_DEGREES_PER_SECOND * dt, Engine::Space::Self);
}
