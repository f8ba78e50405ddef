#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// One component as the content writes it: its type and its field data.
struct ComponentDef {
    std::string type;
    std::shared_ptr<const nlohmann::json> data;  // the component's JSON object
    std::string jsonPath;
};

// Field values for a component of a template instance, by node path and type.
struct FieldOverride {
    std::string nodePath;  // "" for the instance's root
    std::string type;
    std::shared_ptr<const nlohmann::json> data;
    std::string jsonPath;
};

// A stored node tree, parsed from a template or scene file.
struct NodeDef {
    std::string file;
    std::string jsonPath;

    // A node built from a template, with the values below laid over it.
    std::string templateName;
    const NodeDef* templateDef = nullptr;
    std::vector<FieldOverride> overrides;

    std::optional<std::string> name;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation;  // Euler degrees
    std::optional<glm::vec3> scale;
    std::vector<ComponentDef> components;
    std::vector<NodeDef> children;
    // Levels of nodes and templates below and including this one, as
    // building the tree will recurse through them.
    int depth = 1;

    const std::string& effectiveName() const;
};

// A scene file: its top-level nodes.
struct SceneDef {
    std::string name;
    std::string file;
    std::vector<NodeDef> nodes;
};

}  // namespace Engine
