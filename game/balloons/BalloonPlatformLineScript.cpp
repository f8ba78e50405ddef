/*
 * Fills a line with balloons when the scene starts, through the scene's balloon factory, and draws
 * gizmos from the same count and spacing. The factory is looked up once and must already be in the
 * scene by then.
 */
#include "game/balloons/BalloonPlatformLineScript.h"

#include "engine/core/Log.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/balloons/BalloonsFactoryScript.h"

void BalloonPlatformLineScript::describe(Engine::Fields& fields) {
    fields.field("numberOfBalloons", numberOfBalloons);
}

void BalloonPlatformLineScript::start() {
    balloonsFactoryScript = scene()->findObjectOfType<BalloonsFactoryScript>();
    // Tested before the factory, so an empty line in a scene without one logs no error.
    if (numberOfBalloons <= 0) return;
    if (!balloonsFactoryScript) {
        Engine::Log::error("BalloonPlatformLineScript on node '" + node()->name() +
                           "': the scene has no BalloonsFactoryScript, the line stays empty");
        return;
    }
    // The balloons step along z from the node itself: three of them get z 0, 1.2 and 2.4, all at y
    // 0.5.
    for (int i = 0; i < numberOfBalloons; ++i)
        balloonsFactoryScript->createRandomBalloon(
            node(), glm::vec3(0.0f, BALLOON_Y_OFFSET, BALLOON_DISTANCE * static_cast<float>(i)));
}

// The line's balloons as red spheres where they will stand.
void BalloonPlatformLineScript::onDrawGizmos(Engine::Gizmos& gizmos) const {
    const glm::vec3 origin = node()->position();
    for (int i = 0; i < numberOfBalloons; ++i)
        gizmos.sphere(origin + glm::vec3(0.0f, BALLOON_Y_OFFSET, BALLOON_DISTANCE * static_cast<float>(i)),
                      0.35f, Engine::Color32{255, 0, 0, 255});
}
