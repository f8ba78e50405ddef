#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers every behaviour of the balloons folder under its class name.
void registerBalloonTypes(Engine::TypeRegistry& registry);
