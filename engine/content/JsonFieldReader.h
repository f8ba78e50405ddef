#pragma once

#include "engine/scene/Fields.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace Engine {

class ContentLibrary;
struct NodeDef;

// Where node references of one tree are resolved.
struct ReferenceScope {
    struct Pending {
        std::string path;
        std::function<bool(Node*)> resolved;
        std::string file, jsonPath;
    };
    Node* root = nullptr;              // when building: the tree's root (or the scene's hidden root)
    const NodeDef* rootDef = nullptr;  // when checking a template: its root def
    const std::vector<const NodeDef*>* sceneTop = nullptr;  // when checking a scene: its top level
    std::vector<Pending> pending;
    void resolveAll();
};

// Reads a component's fields from its JSON object. In checking mode (on a
// scratch instance) node references are only tested against the stored tree;
// unknown fields and rejected values are errors in both modes.
class JsonFieldReader final : public Fields {
public:
    enum class Mode { Apply, Check };
    JsonFieldReader(const nlohmann::json& object, std::string file, std::string jsonPath,
                    std::string typeName, ContentLibrary& library, ReferenceScope& scope, Mode mode);
    // Call after describe(): reports keys that no field took.
    void finish();

    void field(std::string_view name, int& value) override;
    void field(std::string_view name, float& value) override;
    void field(std::string_view name, bool& value) override;
    void field(std::string_view name, std::string& value) override;
    void field(std::string_view name, glm::vec2& value) override;
    void field(std::string_view name, glm::vec3& value) override;
    void field(std::string_view name, Color32& value) override;
    void field(std::string_view name, TemplateRef& value) override;
    void field(std::string_view name, Node*& value) override;
    void reject(std::string_view name, const std::string& problem) override;

protected:
    size_t beginList(std::string_view name, size_t currentSize) override;
    void beginItem(size_t index) override;
    void endItem() override;
    void endList() override;
    void nodeReference(std::string_view name, std::function<bool(Node*)> resolved) override;

private:
    struct Frame {
        const nlohmann::json* value;
        std::string path;
        std::set<std::string> taken;
        bool wholeValue = false;  // read as one value, not field by field
    };
    const nlohmann::json* lookup(std::string_view name, std::string& pathOut);
    [[noreturn]] void fail(const std::string& path, const std::string& what) const;
    void checkUnknownKeys(const Frame& frame, bool topLevel) const;
    void checkPath(const std::string& path, const std::string& jsonPath) const;

    std::vector<Frame> stack_;
    std::string file_, typeName_;
    ContentLibrary& library_;
    ReferenceScope& scope_;
    Mode mode_;
};

// Finds a node def by path below a def (template instances expanded).
const NodeDef* findDefByPath(const NodeDef& root, std::string_view path);
const NodeDef* findDefInList(const std::vector<const NodeDef*>& top, std::string_view path);
std::vector<const NodeDef*> childrenOfDef(const NodeDef& def);

}  // namespace Engine
