#pragma once

#include <string_view>

namespace Engine {

// Implemented by a behaviour (a view) that UI controls below its node call by
// name: a button's operation, a page control's page-changed operation. The
// nearest enabled one at or above the control takes the call.
class UiOperationTarget {
public:
    virtual ~UiOperationTarget() = default;
    // Runs the named operation; false when this target has no such operation
    // (the caller logs it). hasArgument tells whether `argument` was given.
    virtual bool invokeOperation(std::string_view name, int argument, bool hasArgument) = 0;
};

}  // namespace Engine
