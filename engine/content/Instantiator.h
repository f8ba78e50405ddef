#pragma once

#include "engine/scene/TemplateRef.h"

namespace Engine {

class ContentLibrary;
class Node;
class Scene;
struct NodeDef;
struct SceneDef;

// Turns stored trees into scene nodes: components from their type names,
// fields from the data, references resolved once the tree exists, and awake
// only after every field of the tree is set.
class Instantiator {
public:
    // A copy of the tree as a child of `parent` (null: top level), its local
    // values kept relative to the parent.
    static Node* instantiate(ContentLibrary& library, const NodeDef& def, Scene& scene, Node* parent);
    static void buildScene(ContentLibrary& library, const SceneDef& def, Scene& scene);
};

// Copies a template under `parent` in the parent's scene, using the current library.
Node* instantiate(const TemplateRef& templateRef, Node* parent);

}  // namespace Engine
