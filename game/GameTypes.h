#pragma once

namespace Engine {
class LayerMatrix;
class TypeRegistry;
}  // namespace Engine

// Every component type that the game's content may name.
void registerGameTypes(Engine::TypeRegistry& types);
// The physics layers that meet, for the runtime's definition.
void configureGameLayers(Engine::LayerMatrix& layers);
