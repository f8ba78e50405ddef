#pragma once

namespace Engine {

class TypeRegistry;

// Adds the UI component types under their class names.
void registerUiTypes(TypeRegistry& types);

}  // namespace Engine
