/*
 * Spawns gems in a line along z at start and previews the same line as gizmos.
 */
#include "game/hazards/GemPlatformLineScript.h"

#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Fields.h"

void GemPlatformLineScript::describe(Engine::Fields& fields) {
    fields.field("gemTemplate", gemTemplate);
    fields.field("numberOfGems", numberOfGems);
}

void GemPlatformLineScript::start() {
    // Comes before the template check, so an empty line without a template logs no error.
    if (numberOfGems <= 0) return;
    if (!gemTemplate) {
        Engine::Log::error("Gem line \"" + node()->name() + "\": gemTemplate is not set");
        return;
    }
    for (int i = 0; i < numberOfGems; ++i) {
        Engine::Node* gem = Engine::instantiate(gemTemplate, node());
        // The first gem stands at the node itself: three gems get local z 0, 1.2 and 2.4.
        gem->setLocalPosition({0.0f, GEM_Y_OFFSET, GEM_DISTANCE * static_cast<float>(i)});
    }
}

// The line's gems as magenta spheres where they will stand.
void GemPlatformLineScript::onDrawGizmos(Engine::Gizmos& gizmos) const {
    // The offsets repeat the formula in start(); change both together.
    const glm::vec3 origin = node()->position();
    for (int i = 0; i < numberOfGems; ++i)
        gizmos.sphere(origin + glm::vec3(0.0f, GEM_Y_OFFSET, GEM_DISTANCE * static_cast<float>(i)), 0.2f,
                      Engine::Color32{255, 0, 255, 255});
}
