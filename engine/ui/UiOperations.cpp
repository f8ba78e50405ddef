/*
 * Carries a named call from a UI control up the node tree to the nearest enabled behaviour that
 * implements UiOperationTarget. The search ends there: if that target does not know the operation,
 * the call fails with a warning and no target further up is tried.
 */
#include "engine/ui/UiOperations.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiOperationTarget.h"

namespace Engine {

UiOperationTarget* UiOperations::findTarget(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            // UiOperationTarget is not a Component, so the cast goes sideways through the object's
            // real type; the enabled state is asked of the component.
            if (auto* target = dynamic_cast<UiOperationTarget*>(c.get()); target && c->isActiveAndEnabled())
                return target;
        }
    }
    return nullptr;
}

bool UiOperations::invoke(const Node& caller, std::string_view operation, int argument, bool hasArgument) {
    UiOperationTarget* target = findTarget(caller);
    if (!target) {
        Log::warning("UI: " + nodePath(caller) + " calls \"" + std::string(operation) +
                     "\" but no behaviour above it takes UI operations");
        return false;
    }
    if (!target->invokeOperation(operation, argument, hasArgument)) {
        Log::warning("UI: " + nodePath(caller) + " calls \"" + std::string(operation) +
                     "\", an operation the behaviour above it does not have");
        return false;
    }
    return true;
}

std::string UiOperations::nodePath(const Node& node) {
    std::string path = node.name();
    for (const Node* n = node.parent(); n; n = n->parent()) path = n->name() + "/" + path;
    return path;
}

}  // namespace Engine
