#pragma once

namespace Engine {

class TypeRegistry;

// Adds the engine's own component types under their class names.
void registerEngineTypes(TypeRegistry& types);

}  // namespace Engine
