#pragma once

#include "engine/content/NodeDef.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class TypeRegistry;

// The game's content: templates (content/templates/**/NAME.json) and scenes
// (content/scenes/**/NAME.json), parsed and checked on first use and kept for
// the run. Every error names the file, the JSON path and what is wrong.
class ContentLibrary {
public:
    ContentLibrary(std::filesystem::path contentRoot, const TypeRegistry& types);
    // Several roots: a name found in a later root replaces the earlier one
    // (test fixtures over the game's content).
    ContentLibrary(const std::vector<std::filesystem::path>& contentRoots, const TypeRegistry& types);
    ~ContentLibrary();

    // How deep nodes may nest, counting each template a node is built from as
    // one more level.
    static constexpr int MAX_NESTING = 200;

    const NodeDef& templateDef(const std::string& name);
    const SceneDef& sceneDef(const std::string& name);
    bool hasTemplate(const std::string& name) const;
    bool hasScene(const std::string& name) const;
    // The file a scene comes from, as messages name it ("" for no such scene).
    std::string sceneFile(const std::string& name) const;
    std::vector<std::string> templateNames() const;
    std::vector<std::string> sceneNames() const;
    const TypeRegistry& types() const { return types_; }

    // Content given as text (tests, fuzzing); replaces a file of that name.
    void addTemplateText(const std::string& name, std::string text);
    void addSceneText(const std::string& name, std::string text);
    // Loads and checks every template and scene.
    void validateEverything();

    // The library behaviours instantiate from (set by the runtime).
    static ContentLibrary* current();
    static void setCurrent(ContentLibrary* library);

private:
    struct Source {
        std::filesystem::path path;  // empty for text sources
        std::string text;
        std::string displayName;
    };
    std::string readSource(const Source& source) const;
    NodeDef parseNode(const nlohmann::json& j, const std::string& file, const std::string& path);
    void validateTree(const NodeDef& def, const NodeDef* scopeRoot,
                      const std::vector<const NodeDef*>* sceneScope);

    const TypeRegistry& types_;
    std::map<std::string, Source> templateSources_;
    std::map<std::string, Source> sceneSources_;
    std::map<std::string, std::unique_ptr<NodeDef>> templates_;
    std::map<std::string, std::unique_ptr<SceneDef>> scenes_;
    std::set<std::string> loading_;
    // Nodes being parsed, counted through the templates they use: a chain of
    // templates recurses like nesting in one file.
    int parseDepth_ = 0;
};

}  // namespace Engine
