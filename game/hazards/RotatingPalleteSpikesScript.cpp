#include "game/hazards/RotatingPalleteSpikesScript.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace {
// About its own down axis, the opposite sense to the spinning cylinder.
constexpr float TURN_DEGREES_PER_SECOND = -250.0f;
}  // namespace

void RotatingPalleteSpikesScript::describe(Engine::Fields& fields) {
    fields.field("movingSpkies", movingSpkies);
}

void RotatingPalleteSpikesScript::update() {
    if (movingSpkies)
        movingSpkies->rotate(glm::vec3(0.0f, 1.0f, 0.0f), TURN_DEGREES_PER_SECOND * Engine::Time::deltaTime(),
                             Engine::Space::Self);
}
