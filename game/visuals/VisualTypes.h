#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the visuals folder's behaviours (character rigs, effect groups)
// under their class names.
void registerVisualTypes(Engine::TypeRegistry& types);
