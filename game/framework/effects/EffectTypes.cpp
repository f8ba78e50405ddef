/*
 * Makes the coins behaviour known to a type registry, under the string its typeName returns.
 */
#include "game/framework/effects/EffectTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/framework/effects/CoinsRewardEffectScript.h"

void registerEffectTypes(Engine::TypeRegistry& types) {
    types.add<GameFramework::Effects::CoinsRewardEffectScript>("CoinsRewardEffectScript");
}
