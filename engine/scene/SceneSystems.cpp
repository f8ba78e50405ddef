/*
 * Gives both frame phases empty bodies, so calling them changes nothing.
 */
#include "engine/scene/SceneSystems.h"

namespace Engine {

SceneSystems::SceneSystems() = default;
SceneSystems::~SceneSystems() = default;

void SceneSystems::physicsStep(Scene&) {}
void SceneSystems::afterUpdates(Scene&) {}

}  // namespace Engine
