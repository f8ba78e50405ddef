#include "game/hazards/VerticalBarSpikesScript.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

void VerticalBarSpikesScript::describe(Engine::Fields& fields) {
    fields.field("verticalBarSpkies", verticalBarSpkies);
}

void VerticalBarSpikesScript::update() {
    if (!verticalBarSpkies) return;
    const float dt = Engine::Time::deltaTime();
    const bool decreasing = switchFlag;
    angle += decreasing ? -SPEED * dt : SPEED * dt;

    // A pure swing about the path's axis replaces whatever rotation the bar was placed with.
    verticalBarSpkies->setRotation(Engine::eulerToQuat({0.0f, 0.0f, angle}));
    if (decreasing && angle < -ANGLE_VARIATION) switchFlag = false;
    if (!decreasing && angle > ANGLE_VARIATION) switchFlag = true;
}
