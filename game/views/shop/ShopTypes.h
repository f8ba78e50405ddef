#pragma once

namespace Engine {
class TypeRegistry;
}

// Registers the shop's behaviours under their class names.
void registerShopTypes(Engine::TypeRegistry& types);
