/*
 * Turns the names used in scripts into places on the screen. A target is a view name, optionally
 * followed by a dot and a control; both public functions find the view first, then the control
 * inside it, and take its centre from the computed layout. find() looks for a button by its
 * operation, findScrollSnap() for a widget by its field name. On failure they fill in error.
 */
#include "app/UiTargets.h"

#include "engine/scene/Scene.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "game/framework/views/UIView.h"

#include <cstdlib>

namespace {

// Takes the first view whose node name matches exactly, in the order of the scene's components.
GameFramework::Views::UIView* findView(const Engine::Scene& scene, const std::string& name) {
    for (Engine::Component* c : scene.components())
        if (auto* view = dynamic_cast<GameFramework::Views::UIView*>(c); view && view->node()->name() == name)
            return view;
    return nullptr;
}

// False only when no layout can be computed. A control that is laid out but not shown still gives
// true and a point, so a caller who cares must pass shown and test it.
bool centreOf(const Engine::Node& node, glm::vec2& point, glm::vec2* size = nullptr, bool* shown = nullptr) {
    Engine::UiElementLayout layout;
    if (!Engine::UiLayout::compute(node, layout)) return false;
    // Inside a closed or closing panel (faded out, taking no presses) a press
    // would reach whatever lies beneath.
    if (shown) *shown = node.activeInHierarchy() && layout.interactable && layout.alpha > 0.0f;
    point = layout.toScreenPoint(layout.rectMin + layout.rectSize * 0.5f);
    if (size)
        *size = layout.toScreenPoint(layout.rectMin + layout.rectSize) - layout.toScreenPoint(layout.rectMin);
    return true;
}

// Searches depth first, starting with the root itself. Children are pushed in order and popped
// from the end, so of several matches the one under the later sibling is found. Without an
// argument in the target, a button with any argument matches.
const Engine::UiButton* findButton(const Engine::Node& root, const std::string& operation, bool hasArgument,
                                   int argument) {
    std::vector<const Engine::Node*> stack{&root};
    while (!stack.empty()) {
        const Engine::Node* n = stack.back();
        stack.pop_back();
        if (auto* b = n->getComponent<Engine::UiButton>();
            b && b->operation == operation && (!hasArgument || (b->hasArgument() && b->argument == argument)))
            return b;
        for (const auto& child : n->children()) stack.push_back(child.get());
    }
    return nullptr;
}

}  // namespace

// "Shop" gives the centre of the view Shop; "Shop.Buy(3)" gives the button in it with operation
// Buy and argument 3.
bool UiTargets::find(const Engine::Scene& scene, const std::string& target, glm::vec2& point,
                     std::string& error, bool* hidden) {
    const size_t dot = target.find('.');
    const std::string viewName = target.substr(0, dot);
    GameFramework::Views::UIView* view = findView(scene, viewName);
    if (!view || !view->node()->activeInHierarchy()) {
        error = "no view named " + viewName + " is shown";
        return false;
    }
    if (dot == std::string::npos) {
        if (!centreOf(*view->node(), point)) {
            error = viewName + " has no place on the screen";
            return false;
        }
        return true;
    }
    std::string operation = target.substr(dot + 1);
    bool hasArgument = false;
    int argument = 0;
    if (const size_t open = operation.find('('); open != std::string::npos) {
        const size_t close = operation.find(')', open);
        char* end = nullptr;
        const std::string inside =
            operation.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        // end must reach the end of the text: "3" passes, while "3x" stops at the x and is
        // refused, as are empty brackets and a missing closing one.
        argument = static_cast<int>(std::strtol(inside.c_str(), &end, 10));
        if (close == std::string::npos || inside.empty() || (end && *end)) {
            error = "expected OPERATION(NUMBER), got " + operation;
            return false;
        }
        hasArgument = true;
        operation = operation.substr(0, open);
    }
    const Engine::UiButton* button = findButton(*view->node(), operation, hasArgument, argument);
    if (!button) {
        error = viewName + " has no control bound to " + operation;
        return false;
    }
    bool shown = false;
    if (!centreOf(*button->node(), point, nullptr, &shown) || !shown) {
        error = "the control bound to " + operation + " is not shown";
        // Set only here and never cleared, so the caller must start it as false.
        if (hidden) *hidden = true;
        return false;
    }
    return true;
}

Engine::ScrollSnap* UiTargets::findScrollSnap(const Engine::Scene& scene, const std::string& target,
                                              glm::vec2& centre, float& pageWidth, std::string& error) {
    const size_t dot = target.find('.');
    // Without a dot, dot + 1 wraps to 0 and the control gets the same name as the view.
    const std::string viewName = target.substr(0, dot), control = target.substr(dot + 1);
    GameFramework::Views::UIView* view = findView(scene, viewName);
    if (!view || !view->node()->activeInHierarchy()) {
        error = "no view named " + viewName + " is shown";
        return nullptr;
    }
    Engine::ScrollSnap* found = nullptr;
    view->forEachWidget([&](std::string_view field, const Engine::Component* widget) {
        // The widgets are handed out as const, but the caller needs a control it can change. A
        // field of another type leaves found null and is reported as no paged control.
        if (field == control && widget)
            found = const_cast<Engine::ScrollSnap*>(dynamic_cast<const Engine::ScrollSnap*>(widget));
    });
    if (!found) {
        error = viewName + " has no paged control " + control;
        return nullptr;
    }
    glm::vec2 size;
    if (!centreOf(*found->node(), centre, &size)) {
        error = control + " is not shown";
        return nullptr;
    }
    // Measured between converted corners, so it is in screen pixels like centre, and the control's
    // full width counts as one page.
    pageWidth = size.x;
    return found;
}
