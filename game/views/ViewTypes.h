#pragma once

namespace Engine {
class TypeRegistry;
}

// The views, the small UI behaviours their templates use and the start-up
// scene's manager.
void registerViewTypes(Engine::TypeRegistry& types);
