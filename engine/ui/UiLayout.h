#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/UiElementLayout.h"

namespace Engine {

class Canvas;

// Lays out UI elements from their RectTransforms, top down from their root
// canvas. Nothing is cached: a layout is computed when asked for, so it is
// always current. A node without a RectTransform fills its parent.
class UiLayout {
public:
    static UiElementLayout canvasLayout(const Canvas& canvas);
    // The layout of `child` in `parent` (the layout of parentNode);
    // activeIndex is its place among parentNode's active children.
    static UiElementLayout childLayout(const Node& parentNode, const UiElementLayout& parent,
                                       const Node& child, int activeIndex);
    // The layout of a node under an enabled root canvas; false when it is not
    // under one or it or a node above it is inactive.
    static bool compute(const Node& node, UiElementLayout& out);

    // Visits the active nodes of a canvas in drawing order (a node before its
    // children, children in order): visitor(const Node&, const UiElementLayout&)
    // returns false to skip the node's children.
    template <class Visitor>
    static void walk(const Canvas& canvas, const Node& canvasNode, Visitor&& visitor) {
        const UiElementLayout root = canvasLayout(canvas);
        if (visitor(canvasNode, root)) walkChildren(canvasNode, root, visitor);
    }

private:
    template <class Visitor>
    static void walkChildren(const Node& node, const UiElementLayout& layout, Visitor& visitor) {
        int activeIndex = 0;
        for (const auto& child : node.children()) {
            if (!child->activeSelf()) continue;
            const UiElementLayout childLayoutValue = childLayout(node, layout, *child, activeIndex++);
            if (visitor(static_cast<const Node&>(*child), childLayoutValue))
                walkChildren(*child, childLayoutValue, visitor);
        }
    }
};

}  // namespace Engine
