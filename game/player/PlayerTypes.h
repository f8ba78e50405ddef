#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the player folder's behaviours under their class names.
void registerPlayerTypes(Engine::TypeRegistry& types);
