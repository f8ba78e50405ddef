/*
 * Adds three behaviour classes to the registry it is handed, each under a string key equal to its
 * class name without the namespace.
 */
#include "game/visuals/VisualTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/visuals/CharacterRigScript.h"
#include "game/visuals/ParticleGroupScript.h"
#include "game/visuals/WorldLabelsScript.h"

void registerVisualTypes(Engine::TypeRegistry& types) {
    types.add<Skyling::Visuals::CharacterRigScript>("CharacterRigScript");
    types.add<Skyling::Visuals::ParticleGroupScript>("ParticleGroupScript");
    types.add<Skyling::Visuals::WorldLabelsScript>("WorldLabelsScript");
}
