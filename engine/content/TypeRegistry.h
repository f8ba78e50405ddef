/*
 * Maps type names to factories, so that a component can be made from a name found in data; types
 * must be added before create() can make them.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;

// Component types that content may name, by their type name.
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add(const std::string& typeName) {
        // Adding a name again replaces its factory.
        factories_[typeName] = [] { return std::make_unique<T>(); };
    }
    bool has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    std::unique_ptr<Component> create(const std::string& typeName) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace Engine
