/*
 * Builds live nodes and components in a Scene from parsed definitions. Builder walks a NodeDef
 * tree, and each component's describe reads its JSON through a reader in Apply mode. References
 * are gathered in a ReferenceScope and resolved once the nodes it covers exist. Both entry points
 * put the work between beginBuild and endBuild, and call endBuild on a throw as well.
 */
#include "engine/content/Instantiator.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/NodeDef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cassert>

namespace Engine {

namespace {

class Builder {
public:
    Builder(ContentLibrary& library, Scene& scene) : library_(library), scene_(scene) {}

    // For an instance, the template's nodes are built first, then the instance's values and
    // overrides go on top, so the outermost definition wins in a chain of templates. The scope is
    // that of the file the definition was written in.
    Node* build(const NodeDef& def, Node* parent, ReferenceScope& scope) {
        Node* node = nullptr;
        if (def.templateDef) {
            ReferenceScope inner;
            node = build(*def.templateDef, parent, inner);
            // The first node built becomes the scope's root, unless the caller has already set
            // one.
            if (!scope.root) scope.root = node;
            applyNodeValues(def, *node);
            for (const auto& o : def.overrides) {
                Node* target = o.nodePath.empty() ? node : node->find(o.nodePath);
                Component* component = target ? findByType(*target, o.type) : nullptr;
                if (!component)
                    throw ContentError(def.file, o.jsonPath,
                                       "no " + o.type + " at \"" + o.nodePath + "\" of the template");
                JsonFieldReader reader(*o.data, def.file, o.jsonPath, o.type, library_, inner,
                                       JsonFieldReader::Mode::Apply);
                component->describe(reader);
                reader.finish();
            }
            // Resolved after the overrides, because they read into the same scope as the
            // template's own components.
            inner.resolveAll();
            for (const auto& child : def.children) build(child, node, scope);
        } else {
            node = scene_.createNode(def.effectiveName(), parent);
            // Recorded as soon as the node exists, so instantiate can destroy it even if its first
            // component throws. For an instance this happens inside the call that builds the
            // innermost template.
            if (!first_) first_ = node;
            if (!scope.root) scope.root = node;
            applyNodeValues(def, *node);
            for (const auto& c : def.components) {
                auto component = library_.types().create(c.type);
                assert(component && "types are checked when content is parsed");
                // findByType matches on this text when a later override looks for the component.
                component->setContentType(c.type);
                Component* raw = node->addComponent(std::move(component));
                JsonFieldReader reader(*c.data, def.file, c.jsonPath, c.type, library_, scope,
                                       JsonFieldReader::Mode::Apply);
                raw->describe(reader);
                reader.finish();
            }
            for (const auto& child : def.children) build(child, node, scope);
        }
        // Comes after the components and children. An instance's value is set after its
        // template's, so active true on the instance wins over false in the template.
        if (def.active.has_value()) node->setActive(*def.active);
        return node;
    }

private:
    static Component* findByType(const Node& node, const std::string& type) {
        // With two components of one type on a node, an override reaches the first.
        for (const auto& c : node.components())
            if (c->contentType() == type) return c.get();
        return nullptr;
    }

    static void applyNodeValues(const NodeDef& def, Node& node) {
        // Only values the definition gives are applied; the others keep what the template or the
        // new node had.
        if (def.name) node.setName(*def.name);
        if (def.layer) node.setLayer(*def.layer);
        if (def.position) node.setLocalPosition(*def.position);
        if (def.rotation) node.setLocalEulerAngles(*def.rotation);
        if (def.scale) node.setLocalScale(*def.scale);
    }

public:
    Node* first() const { return first_; }

private:
    ContentLibrary& library_;
    Scene& scene_;
    Node* first_ = nullptr;
};

}  // namespace

Node* Instantiator::instantiate(ContentLibrary& library, const NodeDef& def, Scene& scene, Node* parent) {
    scene.beginBuild();
    Node* node = nullptr;
    // Declared outside the try block so that the catch can still ask for the first node.
    Builder builder(library, scene);
    try {
        ReferenceScope scope;
        node = builder.build(def, parent, scope);
        scope.resolveAll();
    } catch (...) {
        // Nothing half-built stays in the scene.
        if (builder.first()) scene.destroy(builder.first());
        scene.endBuild();
        throw;
    }
    scene.endBuild();
    return node;
}

void Instantiator::buildScene(ContentLibrary& library, const SceneDef& def, Scene& scene) {
    scene.beginBuild();
    try {
        ReferenceScope scope;
        // Set beforehand, or the first top-level node would become the root for the whole scene's
        // references.
        scope.root = scene.hiddenRoot();
        Builder builder(library, scene);
        for (const auto& n : def.nodes) builder.build(n, nullptr, scope);
        scope.resolveAll();
    } catch (...) {
        scene.endBuild();
        throw;
    }
    scene.endBuild();
}

// Needs a parent that is in a scene, a filled reference and a current library; the asserts test
// the pointers only in builds that keep assertions.
Node* instantiate(const TemplateRef& templateRef, Node* parent) {
    assert(parent && "instantiate under a parent node; the scene comes from it");
    assert(templateRef.def && "an empty template reference");
    ContentLibrary* library = ContentLibrary::current();
    assert(library && "no content library is current");
    return Instantiator::instantiate(*library, *templateRef.def, *parent->scene(), parent);
}

}  // namespace Engine
