/*
 * Turns the platform about its own vertical axis at a constant speed, whatever the frame rate.
 */
#include "game/views/shop/ShopPlatformScript.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Skyling::Views::ShopView {

void ShopPlatformScript::describe(Engine::Fields& fields) {
    fields.field("rotatingPlatform", rotatingPlatform);
    fields.field("itemParent", itemParent);
}

void ShopPlatformScript::update() {
    // A frame of 0.02 s gives 70 * 0.02 = 1.4 degrees. This is the step, not a running total.
    currentAngle = DEFAULT_SPEED * Engine::Time::deltaTime();
    if (rotatingPlatform)
        rotatingPlatform->rotate(glm::vec3(0.0f, 1.0f, 0.0f), currentAngle, Engine::Space::Self);
}

}  // namespace Skyling::Views::ShopView
