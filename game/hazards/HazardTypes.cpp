/*
 * Binds thirteen hazard behaviour classes to text names in a type registry. It has to run before
 * these names are looked up there. A further behaviour needs both its include above and a line in
 * the function.
 */
#include "game/hazards/HazardTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/CubeScript.h"
#include "game/hazards/CubesEnemyScript.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/FanScript.h"
#include "game/hazards/FansEnemyScript.h"
#include "game/hazards/FansLineScript.h"
#include "game/hazards/GemPlatformLineScript.h"
#include "game/hazards/GemScript.h"
#include "game/hazards/LevelEndScript.h"
#include "game/hazards/RotatingPalleteSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"

void registerHazardTypes(Engine::TypeRegistry& registry) {
    // Class and string are written separately, so the compiler does not catch a mismatch: renaming
    // a class leaves its registered name as it was.
    registry.add<CubesEnemyScript>("CubesEnemyScript");
    registry.add<CubeScript>("CubeScript");
    registry.add<CubeButtonScript>("CubeButtonScript");
    registry.add<ArrowScript>("ArrowScript");
    registry.add<FansEnemyScript>("FansEnemyScript");
    registry.add<FansLineScript>("FansLineScript");
    registry.add<FanScript>("FanScript");
    registry.add<CylinderSpikesScript>("CylinderSpikesScript");
    registry.add<VerticalBarSpikesScript>("VerticalBarSpikesScript");
    // The string repeats the class's own spelling; altering it alone would change the name that
    // lookups must use.
    registry.add<RotatingPalleteSpikesScript>("RotatingPalleteSpikesScript");
    registry.add<GemPlatformLineScript>("GemPlatformLineScript");
    registry.add<GemScript>("GemScript");
    registry.add<LevelEndScript>("LevelEndScript");
}
