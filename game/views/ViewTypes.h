#pragma once

namespace Engine {
class TypeRegistry;
}

// The views and the small UI behaviours their templates use.
void registerViewTypes(Engine::TypeRegistry& types);
