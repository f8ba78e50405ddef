/*
 * Turns the blades about their own y axis, scaled by frame time to keep the rate steady: at 60 Hz,
 * 10 degrees a frame.
 */
#include "game/hazards/FanScript.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace {
constexpr float BLADES_DEGREES_PER_SECOND = 600.0f;
}

void FanScript::describe(Engine::Fields& fields) {
    fields.field("blades", blades);
}

void FanScript::update() {
    if (blades)
        blades->rotate(glm::vec3(0.0f, 1.0f, 0.0f), BLADES_DEGREES_PER_SECOND * Engine::Time::deltaTime(),
                       Engine::Space::Self);
}
