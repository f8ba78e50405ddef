#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Node;
class UiOperationTarget;

// Calls of named operations from UI controls to the behaviour above them.
class UiOperations {
public:
    // The nearest enabled UiOperationTarget on `node` or an ancestor, or null.
    static UiOperationTarget* findTarget(const Node& node);
    // Calls `operation` on the target above `caller`. Logs a warning naming
    // the caller when no target is found or the target has no such operation.
    static bool invoke(const Node& caller, std::string_view operation, int argument, bool hasArgument);
    // "Parent/Child/Node" from the scene's top level, for messages.
    static std::string nodePath(const Node& node);
};

}  // namespace Engine
