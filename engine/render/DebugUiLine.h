#pragma once

#include <string_view>

namespace Engine {

// One line of a debug overlay window: "key  value", indented by `indent`
// steps (a tree). The texts only need to live during the call that takes them.
struct DebugUiLine {
    std::string_view key;
    std::string_view value;
    int indent = 0;
};

}  // namespace Engine
