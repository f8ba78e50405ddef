/*
 * Makes components by type name: create() runs the factory stored for a name, or returns null for
 * an unknown one, and names() follows the map's sorted order.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/scene/Component.h"

namespace Engine {

std::unique_ptr<Component> TypeRegistry::create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

}  // namespace Engine
