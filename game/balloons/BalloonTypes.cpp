/*
 * Binds five behaviour classes to literal string names in the registry passed in, so renaming a
 * class leaves its registered name unchanged.
 */
#include "game/balloons/BalloonTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/BalloonPlatformLineScript.h"
#include "game/balloons/BalloonScript.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"

void registerBalloonTypes(Engine::TypeRegistry& registry) {
    registry.add<Skyling::PlayerBalloons::BalloonScript>("BalloonScript");
    registry.add<Skyling::PlayerBalloons::BalloonParentScript>("BalloonParentScript");
    registry.add<Skyling::PlayerBalloons::PlayerBalloonsManagerScript>("PlayerBalloonsManagerScript");
    // The last two classes live in the global namespace, so they need no qualifier.
    registry.add<BalloonsFactoryScript>("BalloonsFactoryScript");
    registry.add<BalloonPlatformLineScript>("BalloonPlatformLineScript");
}
