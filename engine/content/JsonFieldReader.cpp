/*
 * Turns one component's JSON object into field values, and finds node defs by path. A stack of
 * frames tracks the place being read: the bottom frame is the component's object, and beginList()
 * and beginItem() push the array and the item, so lookup() and the error paths work from the top
 * one. Keys that are found get recorded, and endItem() and finish() report those left over. Node
 * references can't be set while the tree is still being built, so they wait in the shared
 * ReferenceScope until resolveAll(). Failures throw ContentError with the file and the JSON path.
 */
#include "engine/content/JsonFieldReader.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonText.h"
#include "engine/content/NodeDef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {}  // namespace

// Lists the template's children before the def's own, through nested templates too: a template
// with A and B plus an own child C gives A, B, C. The pointers lead into the defs, which must
// outlive the list.
std::vector<const NodeDef*> childrenOfDef(const NodeDef& def) {
    std::vector<const NodeDef*> out;
    if (def.templateDef) out = childrenOfDef(*def.templateDef);
    for (const auto& c : def.children) out.push_back(&c);
    return out;
}

// With a null `start` the first step searches `level` itself; later steps search the children of
// the def just found. Empty steps and "." are skipped, so "A//./B" finds the same def as "A/B",
// while ".." is matched as a plain name. Among siblings of the same name the first wins.
static const NodeDef* descend(std::vector<const NodeDef*> level, std::string_view path,
                              const NodeDef* start) {
    const NodeDef* current = start;
    bool first = start == nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (!first) level = childrenOfDef(*current);
        first = false;
        const NodeDef* next = nullptr;
        for (const NodeDef* d : level)
            if (d->effectiveName() == part) {
                next = d;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

// An empty path or "." gives `root` itself.
const NodeDef* findDefByPath(const NodeDef& root, std::string_view path) {
    return descend({}, path, &root);
}

// An empty path gives null, since a list has no def of its own to return.
const NodeDef* findDefInList(const std::vector<const NodeDef*>& top, std::string_view path) {
    return descend(top, path, nullptr);
}

// Needs the built tree and `root` set. An empty path means `root`, but is refused when that is the
// scene's hidden root. A callback that returns false says the node lacks the component its field
// needs. `pending` is cleared only once every reference is resolved; a throw leaves the entries in
// place.
void ReferenceScope::resolveAll() {
    for (auto& p : pending) {
        Node* node = (p.path.empty() || p.path == ".") ? root : root->find(p.path);
        if (!node || (root && root->scene() && node == root->scene()->hiddenRoot() && p.path != "."))
            throw ContentError(p.file, p.jsonPath, "no node at path \"" + p.path + "\"");
        if (!p.resolved(node))
            throw ContentError(p.file, p.jsonPath,
                               "node \"" + p.path + "\" has no component of the type this field needs");
    }
    pending.clear();
}

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string file, std::string jsonPath,
                                 std::string typeName, ContentLibrary& library, ReferenceScope& scope,
                                 Mode mode)
    : file_(std::move(file)), typeName_(std::move(typeName)), library_(library), scope_(scope), mode_(mode) {
    // The frame keeps a pointer to `object`, so the JSON must outlive the reader.
    stack_.push_back(Frame{&object, std::move(jsonPath), {}, false});
}

void JsonFieldReader::fail(const std::string& path, const std::string& what) const {
    throw ContentError(file_, path, what);
}

// Null means the key is absent: the field readers then return and the field keeps the value it
// had. An empty name takes the frame's value as a whole, which also exempts that frame from the
// unknown-key check.
const nlohmann::json* JsonFieldReader::lookup(std::string_view name, std::string& pathOut) {
    Frame& top = stack_.back();
    if (name.empty()) {
        top.wholeValue = true;
        pathOut = top.path;
        return top.value;
    }
    if (!top.value->is_object())
        fail(top.path, "expected an object with field \"" + std::string(name) + "\"");
    auto it = top.value->find(std::string(name));
    if (it == top.value->end()) return nullptr;
    top.taken.insert(std::string(name));
    pathOut = jsonChildPath(top.path, name);
    return &*it;
}

void JsonFieldReader::field(std::string_view name, int& value) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    if (j->is_number_integer() || j->is_number_unsigned()) {
        const auto wide = j->get<int64_t>();
        // The conversion to int64_t wraps large unsigned values: 18446744073709551615 becomes -1,
        // which would pass the 32-bit check below.
        if (j->is_number_unsigned() &&
            j->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            fail(path, "integer out of range");
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
            fail(path, "integer out of range: " + describeJson(*j));
        value = static_cast<int>(wide);
        return;
    }
    fail(path, "expected an integer, got " + describeJson(*j));
}

void JsonFieldReader::field(std::string_view name, float& value) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    if (!j->is_number()) fail(path, "expected a number, got " + describeJson(*j));
    const double d = j->get<double>();
    // Tested as a double, before narrowing to float can round it.
    if (!inContentRange(d)) fail(path, "number out of range: " + describeJson(*j));
    value = static_cast<float>(d);
}

void JsonFieldReader::field(std::string_view name, bool& value) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    if (!j->is_boolean()) fail(path, "expected true or false, got " + describeJson(*j));
    value = j->get<bool>();
}

void JsonFieldReader::field(std::string_view name, std::string& value) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    if (!j->is_string()) fail(path, "expected a text, got " + describeJson(*j));
    value = j->get<std::string>();
}

void JsonFieldReader::field(std::string_view name, glm::vec2& value) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number())
        fail(path, "expected [x, y], got " + describeJson(*j));
    for (int i = 0; i < 2; ++i)
        if (!inContentRange((*j)[i].get<double>())) fail(path, "number out of range: " + describeJson(*j));
    value = {(*j)[0].get<float>(), (*j)[1].get<float>()};
}

void JsonFieldReader::field(std::string_view name, glm::vec3& value) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    if (!j->is_array() || j->size() != 3 || !(*j)[0].is_number() || !(*j)[1].is_number() ||
        !(*j)[2].is_number())
        fail(path, "expected [x, y, z], got " + describeJson(*j));
    for (int i = 0; i < 3; ++i)
        if (!inContentRange((*j)[i].get<double>())) fail(path, "number out of range: " + describeJson(*j));
    value = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
}

void JsonFieldReader::field(std::string_view name, Color32& value) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    if (!j->is_array() || (j->size() != 3 && j->size() != 4))
        fail(path, "expected a colour [r, g, b] or [r, g, b, a] of bytes, got " + describeJson(*j));
    // Alpha stays 255 when only three numbers are given: [255, 0, 0] becomes (255, 0, 0, 255).
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < j->size(); ++i) {
        const auto& c = (*j)[i];
        if (!c.is_number_integer() || c.get<int64_t>() < 0 || c.get<int64_t>() > 255)
            fail(jsonChildPath(path, std::to_string(i)), "expected a byte 0..255, got " + describeJson(c));
        bytes[i] = static_cast<uint8_t>(c.get<int64_t>());
    }
    value = Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

void JsonFieldReader::field(std::string_view name, TemplateRef& value) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    // An explicit null clears the reference, whereas a missing key leaves it as it was.
    if (j->is_null()) {
        value = TemplateRef{};
        return;
    }
    if (!j->is_string()) fail(path, "expected a template name, got " + describeJson(*j));
    const std::string templateName = j->get<std::string>();
    if (!library_.hasTemplate(templateName)) fail(path, "no template named \"" + templateName + "\"");
    const NodeDef* def = &library_.templateDef(templateName);
    value = TemplateRef{templateName, def};
}

// With neither a root def nor a scene list set, nothing is tested. In a scene the empty path and
// "." fail, as the top level is a list and not a node.
void JsonFieldReader::checkPath(const std::string& nodePath, const std::string& jsonPath) const {
    const NodeDef* found = nullptr;
    if (scope_.rootDef)
        found = findDefByPath(*scope_.rootDef, nodePath);
    else if (scope_.sceneTop)
        found = (nodePath.empty() || nodePath == ".") ? nullptr : findDefInList(*scope_.sceneTop, nodePath);
    else
        return;
    if (!found) fail(jsonPath, "no node at path \"" + nodePath + "\"");
}

void JsonFieldReader::reject(std::string_view name, const std::string& problem) {
    const Frame& top = stack_.back();
    fail(name.empty() ? top.path : jsonChildPath(top.path, name), problem);
}

// In Apply mode the lambda runs later, from resolveAll(), and writes through the captured
// reference, so `value` must still live at the same address then.
void JsonFieldReader::field(std::string_view name, Node*& value) {
    nodeReference(name, [&value](Node* node) {
        value = node;
        return true;
    });
}

void JsonFieldReader::nodeReference(std::string_view name, std::function<bool(Node*)> resolved) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return;
    // Unlike a template reference, null here leaves the field unchanged.
    if (j->is_null()) return;
    if (!j->is_string()) fail(path, "expected a node path, got " + describeJson(*j));
    const std::string nodePath = j->get<std::string>();
    // Only the path is tested in this mode: `resolved` is never called, so a node without the
    // needed component goes unnoticed until the tree is built.
    if (mode_ == Mode::Check) {
        checkPath(nodePath, path);
        return;
    }
    scope_.pending.push_back(ReferenceScope::Pending{nodePath, std::move(resolved), file_, path});
}

// NO_LIST stands for an absent key and pushes no frame, so no endList() may follow it. An empty
// array returns 0 but does push one, which endList() must pop.
size_t JsonFieldReader::beginList(std::string_view name, size_t) {
    std::string path;
    const nlohmann::json* j = lookup(name, path);
    if (!j) return NO_LIST;
    if (!j->is_array()) fail(path, "expected a list, got " + describeJson(*j));
    stack_.push_back(Frame{j, path, {}, false});
    return j->size();
}

void JsonFieldReader::beginItem(size_t index) {
    const Frame& list = stack_.back();
    // The new frame is complete before push_back() can move the stack's storage, so `list` is
    // still valid while it is read.
    stack_.push_back(
        Frame{&(*list.value)[index], jsonChildPath(list.path, std::to_string(index)), {}, false});
}

void JsonFieldReader::endItem() {
    // Checked before the pop, because the frame holds the record of the keys taken.
    checkUnknownKeys(stack_.back(), false);
    stack_.pop_back();
}

void JsonFieldReader::endList() {
    stack_.pop_back();
}

void JsonFieldReader::checkUnknownKeys(const Frame& frame, bool topLevel) const {
    if (!frame.value->is_object()) return;
    if (frame.wholeValue) return;
    for (auto it = frame.value->begin(); it != frame.value->end(); ++it) {
        // At the top level "type" names the component and is no field. Inside a list item it is a
        // key like the others and must be taken by a field.
        if (topLevel && it.key() == "type") continue;
        if (!frame.taken.count(it.key()))
            fail(jsonChildPath(frame.path, it.key()), "unknown field \"" + it.key() + "\" for " + typeName_);
    }
}

void JsonFieldReader::finish() {
    checkUnknownKeys(stack_.front(), true);
}

}  // namespace Engine
