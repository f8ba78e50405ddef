#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the coins effect's behaviour under its class name.
void registerEffectTypes(Engine::TypeRegistry& types);
