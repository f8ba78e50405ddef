#pragma once

namespace Engine {
class TypeRegistry;
}

// Every component type that the game's content may name.
void registerGameTypes(Engine::TypeRegistry& types);
// The physics layers that meet, applied to every scene from now on.
void configureGameLayers();
