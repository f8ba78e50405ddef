#pragma once

#include <string>

namespace Engine {

struct NodeDef;

// A reference to a stored template (an object tree copied into the scene).
struct TemplateRef {
    std::string name;
    const NodeDef* def = nullptr;
    explicit operator bool() const { return def != nullptr; }
};

}  // namespace Engine
