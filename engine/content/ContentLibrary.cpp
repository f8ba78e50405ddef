/*
 * Finds template and scene files by name and turns them into checked definitions the first time
 * each is asked for. parseNode reads the JSON into a NodeDef tree and, on meeting a template name,
 * calls templateDef, which may parse another file and so come back to parseNode. validateTree then
 * tries each component's data on a throwaway instance. Finished definitions are cached, and an
 * instance's NodeDef points at the cached template. loading_ and parseDepth_ span this recursion
 * across files, so they must be restored when a parse throws.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonText.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Context.h"
#include "engine/scene/Component.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// Being noreturn, it can end a function that has a return value, as in parseJson.
[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& what) {
    throw ContentError(file, path, what);
}

// With allowScalar a single number fills all three axes, so a scale of 2 gives 2, 2, 2. Position
// and rotation pass false and need the full list.
glm::vec3 readVec3(const nlohmann::json& j, const std::string& file, const std::string& path,
                   bool allowScalar) {
    if (allowScalar && j.is_number()) {
        const double d = j.get<double>();
        // The range is tested on the double, before the cast to float narrows it.
        if (!inContentRange(d)) fail(file, path, "number out of range");
        const float s = static_cast<float>(d);
        return {s, s, s};
    }
    if (!j.is_array() || j.size() != 3) fail(file, path, "expected [x, y, z], got " + describeJson(j));
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number())
            fail(file, path + "/" + std::to_string(i), "expected a number, got " + describeJson(j[i]));
        const double d = j[i].get<double>();
        if (!inContentRange(d)) fail(file, path + "/" + std::to_string(i), "number out of range");
        v[i] = static_cast<float>(d);
    }
    return v;
}

// The key is the file name without folder or extension, so subfolders are only for sorting files
// and names must be unique across them. A missing folder adds nothing and is not an error.
void indexFolder(const std::filesystem::path& folder, std::map<std::string, std::filesystem::path>& out) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    // The error code form ends the walk at the first folder that cannot be read, keeping what was
    // found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            out[it->path().stem().string()] = it->path();
    }
}

}  // namespace

// An instance without a name of its own takes its template's, followed down the chain. The
// fallback is static because a reference is returned.
const std::string& NodeDef::effectiveName() const {
    static const std::string unnamed = "Node";
    if (name) return *name;
    if (templateDef) return templateDef->effectiveName();
    return unnamed;
}

ContentLibrary* ContentLibrary::current() {
    return Context::exists() ? Context::current().content : nullptr;
}
void ContentLibrary::setCurrent(ContentLibrary* library) {
    Context::current().content = library;
}

ContentLibrary::ContentLibrary(std::filesystem::path contentRoot, const TypeRegistry& types)
    : ContentLibrary(std::vector<std::filesystem::path>{std::move(contentRoot)}, types) {}

ContentLibrary::ContentLibrary(const std::vector<std::filesystem::path>& contentRoots,
                               const TypeRegistry& types)
    : types_(types) {
    // Only the paths are recorded here; files are opened when a definition is first requested.
    // Assigning by name is what lets a later root replace an earlier one.
    for (const auto& root : contentRoots) {
        std::map<std::string, std::filesystem::path> files;
        indexFolder(root / "templates", files);
        for (auto& [name, path] : files) templateSources_[name] = Source{path, {}, path.string()};
        // Without this the templates would be entered as scenes as well.
        files.clear();
        indexFolder(root / "scenes", files);
        for (auto& [name, path] : files) sceneSources_[name] = Source{path, {}, path.string()};
    }
}

ContentLibrary::~ContentLibrary() {
    // Only the library that is current withdraws itself, so destroying another one leaves the
    // current pointer alone.
    if (Context::exists() && Context::current().content == this) Context::current().content = nullptr;
}

// Answers from the list of sources, so it is true for a template that has not been parsed yet and
// may still turn out to be bad.
bool ContentLibrary::hasTemplate(const std::string& name) const {
    return templateSources_.count(name) != 0;
}
std::string ContentLibrary::sceneFile(const std::string& name) const {
    const auto it = sceneSources_.find(name);
    return it == sceneSources_.end() ? std::string() : it->second.displayName;
}

bool ContentLibrary::hasScene(const std::string& name) const {
    return sceneSources_.count(name) != 0;
}

std::vector<std::string> ContentLibrary::templateNames() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : templateSources_) out.push_back(n);
    return out;
}

std::vector<std::string> ContentLibrary::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : sceneSources_) out.push_back(n);
    return out;
}

void ContentLibrary::addTemplateText(const std::string& name, std::string text) {
    // The empty path marks a text source for readSource; the display name is made up to look like
    // a file in messages.
    templateSources_[name] = Source{{}, std::move(text), "templates/" + name + ".json"};
    // Drops the earlier parse, so the next templateDef call reads the new text.
    templates_.erase(name);
}

void ContentLibrary::addSceneText(const std::string& name, std::string text) {
    sceneSources_[name] = Source{{}, std::move(text), "scenes/" + name + ".json"};
    scenes_.erase(name);
}

std::string ContentLibrary::readSource(const Source& source) const {
    if (source.path.empty()) return source.text;
    // Binary mode keeps the bytes as they are stored, so the offsets parseJson counts match the
    // file.
    std::ifstream in(source.path, std::ios::binary);
    if (!in) fail(source.displayName, "", "cannot be read");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

// Builds the document like nlohmann::json::parse, but every fault (syntax, a
// number too large for a double, nesting too deep for the readers and the
// printers, which recurse) stops it with the byte where it happened.
class DocumentReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    static constexpr int MAX_DEPTH = 200;
    // The false turns off the base parser's exceptions. Its methods are not virtual: sax_parse is
    // a template over the handler's type, which is how the versions declared here get called
    // instead.
    explicit DocumentReader(nlohmann::json& result) : json_sax_dom_parser(result, false) {}

    // enter runs first, and a false result both skips the base call and makes the parser stop.
    bool start_object(std::size_t size) { return enter() && json_sax_dom_parser::start_object(size); }
    bool end_object() { return --depth_, json_sax_dom_parser::end_object(); }
    bool start_array(std::size_t size) { return enter() && json_sax_dom_parser::start_array(size); }
    bool end_array() { return --depth_, json_sax_dom_parser::end_array(); }
    // A template because the parser passes different exception types, such as one for syntax and
    // one for numbers out of range.
    template <class Exception>
    bool parse_error(std::size_t byte, const std::string&, const Exception& e) {
        fault(byte, e.what());
        return false;
    }

    bool failed() const { return failed_; }
    // The parser does not tell where an object starts: the caller finds the place.
    bool tooDeep() const { return tooDeep_; }
    std::size_t byte() const { return byte_; }
    const std::string& problem() const { return problem_; }
    void setByte(std::size_t byte) { byte_ = byte; }

private:
    bool enter() {
        // Level 200 is still accepted; the bracket that opens level 201 fails.
        if (++depth_ <= MAX_DEPTH) return true;
        tooDeep_ = true;
        fault(0, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return false;
    }
    // A message with neither of the phrases below is kept whole, as the one from enter is.
    void fault(std::size_t byte, std::string what) {
        failed_ = true;
        byte_ = byte;
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax
        // error ..."
        for (const char* start : {"syntax error", "number overflow"})
            if (const size_t at = what.find(start); at != std::string::npos) {
                what = what.substr(at);
                break;
            }
        problem_ = std::move(what);
    }

    int depth_ = 0;
    bool failed_ = false, tooDeep_ = false;
    std::size_t byte_ = 0;
    std::string problem_;
};

// The byte after the first bracket that opens one level too many.
size_t depthFaultByte(const std::string& text, int maxDepth) {
    // Brackets inside strings do not nest, so strings are tracked, and escapes too: the quote in
    // \" does not end a string.
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The result is the bracket's position counted from 1. For [[[ with a limit of 2, the
            // third bracket is at index 2 and 3 is returned.
            if (++depth > maxDepth) return i + 1;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return text.size();
}

nlohmann::json parseJson(const std::string& text, const std::string& file) {
    nlohmann::json result;
    DocumentReader reader(result);
    // The returned flag is not needed, because failures pass through fault, which sets failed_.
    nlohmann::json::sax_parse(text, &reader);
    if (!reader.failed()) return result;
    if (reader.tooDeep()) reader.setByte(depthFaultByte(text, DocumentReader::MAX_DEPTH));
    // Turn the byte offset (1-based, at the fault) into a line and column.
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < reader.byte() && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    fail(file, "",
         "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
             reader.problem());
}

}  // namespace

// Calls itself for children and, through templateDef, for the root of a template not parsed
// before. The first fault throws, with the JSON path built up on the way down.
NodeDef ContentLibrary::parseNode(const nlohmann::json& j, const std::string& file, const std::string& path) {
    if (!j.is_object()) fail(file, path, "expected a node object, got " + describeJson(j));
    if (parseDepth_ >= MAX_NESTING)
        fail(file, path, "nodes and templates nested deeper than " + std::to_string(MAX_NESTING) + " levels");
    // Lowers the count on every way out, including a throw. Otherwise each failed parse would
    // leave parseDepth_ too high and later content would be refused for its depth.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(parseDepth_);
    NodeDef def;
    def.file = file;
    def.jsonPath = path;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        const std::string p = jsonChildPath(path, key);
        if (key == "name") {
            if (!v.is_string() || v.get<std::string>().empty()) fail(file, p, "expected a non-empty name");
            def.name = v.get<std::string>();
        } else if (key == "layer") {
            // The type is tested first, so the conversions after it are only made on an integer.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                fail(file, p, "expected a layer 0..31, got " + describeJson(v));
            def.layer = v.get<int>();
        } else if (key == "active") {
            if (!v.is_boolean()) fail(file, p, "expected true or false");
            def.active = v.get<bool>();
        } else if (key == "position") {
            def.position = readVec3(v, file, p, false);
        } else if (key == "rotation") {
            def.rotation = readVec3(v, file, p, false);
        } else if (key == "scale") {
            def.scale = readVec3(v, file, p, true);
        } else if (key == "template") {
            if (!v.is_string()) fail(file, p, "expected a template name");
            def.templateName = v.get<std::string>();
        } else if (key == "components") {
            if (!v.is_array()) fail(file, p, "expected a list of components");
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string cp = p + "/" + std::to_string(i);
                const auto& c = v[i];
                if (!c.is_object()) fail(file, cp, "expected a component object");
                auto type = c.find("type");
                if (type == c.end() || !type->is_string())
                    fail(file, cp, "a component needs a \"type\" text");
                // Rejecting unknown types here is what lets validateTree and the builder create
                // components without checking the type again.
                if (!types_.has(type->get<std::string>()))
                    fail(file, cp + "/type", "unknown component type \"" + type->get<std::string>() + "\"");
                // The component's JSON is copied, because the parsed document is gone once the
                // definition is finished. Copies of the definition share it.
                def.components.push_back(
                    ComponentDef{type->get<std::string>(), std::make_shared<const nlohmann::json>(c), cp});
            }
        } else if (key == "children") {
            if (!v.is_array()) fail(file, p, "expected a list of nodes");
            for (size_t i = 0; i < v.size(); ++i)
                def.children.push_back(parseNode(v[i], file, p + "/" + std::to_string(i)));
        } else if (key == "fields") {
            if (!v.is_object()) fail(file, p, "expected an object of \"Type\" or \"path/Type\" to fields");
            for (auto f = v.begin(); f != v.end(); ++f) {
                const std::string fp = jsonChildPath(p, f.key());
                if (!f.value().is_object()) fail(file, fp, "expected an object of fields");
                const std::string& target = f.key();
                // Splits at the last slash: arm/hand/Animator gives the node path arm/hand and the
                // type Animator. A plain Animator gives an empty path, which means the instance's
                // own root.
                const size_t slash = target.rfind('/');
                FieldOverride o;
                o.nodePath = slash == std::string::npos ? "" : target.substr(0, slash);
                o.type = slash == std::string::npos ? target : target.substr(slash + 1);
                if (!types_.has(o.type)) fail(file, fp, "unknown component type \"" + o.type + "\"");
                o.data = std::make_shared<const nlohmann::json>(f.value());
                o.jsonPath = fp;
                def.overrides.push_back(std::move(o));
            }
        } else {
            fail(file, p, "unknown node key \"" + key + "\"");
        }
    }
    // These rules involve several keys, so they wait for the end of the loop: the JSON object
    // hands out its keys in sorted order, and "components" and "fields" come before "template".
    if (!def.templateName.empty()) {
        if (!def.components.empty())
            fail(file, path + "/components", "a template instance takes \"fields\", not \"components\"");
        if (!hasTemplate(def.templateName))
            fail(file, path + "/template", "no template named \"" + def.templateName + "\"");
        // The template's root would be one level deeper still. Stopping here makes the error name
        // the instance and not a place inside the template's file.
        if (parseDepth_ >= MAX_NESTING)
            fail(file, path + "/template",
                 "nodes and templates nested deeper than " + std::to_string(MAX_NESTING) + " levels");
        // This may parse another file before it returns. The pointer stays good as more templates
        // are cached, since the map owns each definition through a unique_ptr.
        def.templateDef = &templateDef(def.templateName);
    } else if (!def.overrides.empty()) {
        fail(file, path + "/fields", "\"fields\" belongs to a template instance");
    }
    // A template parsed earlier is not counted while parsing: its depth is.
    int below = def.templateDef ? def.templateDef->depth : 0;
    // A leaf has depth 1. An instance of a template of depth 3 with one leaf child takes the
    // larger, 3, and becomes 4.
    for (const NodeDef& child : def.children) below = std::max(below, child.depth);
    def.depth = below + 1;
    // Catches what parseDepth_ cannot see: with a cached template of depth 150 used 60 nodes down,
    // the count never passes 60, but the instance has depth 151 and the ancestor that reaches 201
    // is refused.
    if (def.depth > MAX_NESTING)
        fail(file, def.templateDef ? path + "/template" : path,
             "nodes and templates nested deeper than " + std::to_string(MAX_NESTING) + " levels");
    return def;
}

// Reads each component's data into a temporary instance in Check mode, so faults show before
// anything is built. A template's own nodes are not visited again from its instances, as
// templateDef has already checked them. Template trees pass a scopeRoot and scenes a sceneScope.
void ContentLibrary::validateTree(const NodeDef& def, const NodeDef* scopeRoot,
                                  const std::vector<const NodeDef*>* sceneScope) {
    ReferenceScope scope;
    scope.rootDef = scopeRoot;
    scope.sceneTop = sceneScope;
    for (const auto& c : def.components) {
        auto instance = types_.create(c.type);
        JsonFieldReader reader(*c.data, def.file, c.jsonPath, c.type, *this, scope,
                               JsonFieldReader::Mode::Check);
        instance->describe(reader);
        reader.finish();
    }
    if (def.templateDef) {
        // Overrides are checked against the template's own nodes and types.
        ReferenceScope inner;
        // Override data is checked with the instance as its root, matching the separate scope the
        // builder gives each instance.
        inner.rootDef = &def;
        for (const auto& o : def.overrides) {
            const NodeDef* target = o.nodePath.empty() ? &def : findDefByPath(def, o.nodePath);
            if (!target)
                fail(def.file, o.jsonPath,
                     "no node at path \"" + o.nodePath + "\" in template \"" + def.templateName + "\"");
            const NodeDef* withComponents = target;
            // The target may itself be an instance, and parseNode allows no components on those.
            // The walk therefore goes down the chain to the first definition that is not an
            // instance, which holds the real list.
            while (withComponents->templateDef && withComponents->components.empty())
                withComponents = withComponents->templateDef;
            // An override can change a component that is there but cannot add one.
            bool found = false;
            for (const auto& c : withComponents->components) found = found || c.type == o.type;
            if (!found)
                fail(def.file, o.jsonPath,
                     "no " + o.type + " on that node of template \"" + def.templateName + "\"");
            auto instance = types_.create(o.type);
            JsonFieldReader reader(*o.data, def.file, o.jsonPath, o.type, *this, inner,
                                   JsonFieldReader::Mode::Check);
            instance->describe(reader);
            reader.finish();
        }
    }
    // Children written under an instance belong to the file around it, so they keep the outer
    // scope and not inner.
    for (const auto& child : def.children) validateTree(child, scopeRoot, sceneScope);
}

// Order matters here: cache, then source, then the cycle test. The name stays in loading_ until
// both parsing and checking are done.
const NodeDef& ContentLibrary::templateDef(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
    auto src = templateSources_.find(name);
    if (src == templateSources_.end())
        throw ContentError("templates/" + name + ".json", "", "no such template");
    // If A uses B and B uses A, the second request for A arrives while A is still being parsed and
    // not yet cached, and ends here instead of recursing on.
    if (loading_.count("t:" + name))
        fail(src->second.displayName, "", "template refers to itself through its nodes");
    loading_.insert("t:" + name);
    try {
        const nlohmann::json j = parseJson(readSource(src->second), src->second.displayName);
        auto def = std::make_unique<NodeDef>(parseNode(j, src->second.displayName, ""));
        // Only a root that is not an instance takes the file's name. An instance root stays
        // unnamed, so effectiveName can fall through to its template.
        if (!def->name && def->templateName.empty()) def->name = name;
        NodeDef* raw = def.get();
        // Cached before the check, so a request for this same name during validateTree gets this
        // definition and is not mistaken for a cycle.
        templates_[name] = std::move(def);
        try {
            validateTree(*raw, raw, nullptr);
        } catch (...) {
            // A definition that failed its check must not stay cached, or the next request would
            // return it without an error.
            templates_.erase(name);
            throw;
        }
        loading_.erase("t:" + name);
        return *raw;
    } catch (...) {
        // Otherwise a second try after a failure would be reported as a template that refers to
        // itself.
        loading_.erase("t:" + name);
        throw;
    }
}

// Unlike a template, a scene is cached only after all its nodes have passed, so a failure leaves
// nothing to remove. A scene without "nodes" is valid and empty; "description" is accepted and not
// stored.
const SceneDef& ContentLibrary::sceneDef(const std::string& name) {
    if (auto it = scenes_.find(name); it != scenes_.end()) return *it->second;
    auto src = sceneSources_.find(name);
    if (src == sceneSources_.end()) throw ContentError("scenes/" + name + ".json", "", "no such scene");
    const std::string& file = src->second.displayName;
    const nlohmann::json j = parseJson(readSource(src->second), file);
    if (!j.is_object()) fail(file, "", "expected a scene object with \"nodes\"");
    auto scene = std::make_unique<SceneDef>();
    scene->name = name;
    scene->file = file;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "nodes") {
            if (!it.value().is_array()) fail(file, "/nodes", "expected a list of nodes");
            for (size_t i = 0; i < it.value().size(); ++i)
                scene->nodes.push_back(parseNode(it.value()[i], file, "/nodes/" + std::to_string(i)));
        } else if (it.key() != "description") {
            fail(file, jsonChildPath("", it.key()), "unknown scene key \"" + it.key() + "\"");
        }
    }
    std::vector<const NodeDef*> top;
    // The addresses are taken once the list is complete, because adding a node could move the
    // earlier ones.
    for (const auto& n : scene->nodes) top.push_back(&n);
    for (const auto& n : scene->nodes) validateTree(n, nullptr, &top);
    SceneDef* raw = scene.get();
    scenes_[name] = std::move(scene);
    return *raw;
}

// Stops at the first bad definition, since the error is thrown on to the caller. Loading fills the
// caches and not the source maps, so walking the sources meanwhile is fine.
void ContentLibrary::validateEverything() {
    for (const auto& [name, src] : templateSources_) templateDef(name);
    for (const auto& [name, src] : sceneSources_) sceneDef(name);
}

}  // namespace Engine
