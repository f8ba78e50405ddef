/*
 * Ties behaviour classes to the name strings in the engine's type registry. Each string is the
 * class name without its namespace, so two classes of the same name in different namespaces would
 * collide.
 */
#include "game/player/PlayerTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/MainCameraManagerScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/UICameraManagerScript.h"

void registerPlayerTypes(Engine::TypeRegistry& types) {
    types.add<Skyling::PlayerNS::PlayerManagerScript>("PlayerManagerScript");
    types.add<CharacterFactoryScript>("CharacterFactoryScript");
    types.add<Skyling::Camera::MainCameraManagerScript>("MainCameraManagerScript");
    types.add<Skyling::Camera::UICameraManagerScript>("UICameraManagerScript");
}
