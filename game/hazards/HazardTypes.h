#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers every behaviour of the hazards folder under its class name.
void registerHazardTypes(Engine::TypeRegistry& registry);
