#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// One line of a debug overlay window: "key  value", indented by `indent`
// steps (a tree). The texts only need to live during the call that takes them.
struct DebugUiLine {
    std::string_view key;
    std::string_view value;
    int indent = 0;
};

// One node of an overlay window's tree, in depth-first order: the nodes after
// it with a greater depth, up to the next one of its depth or less, are its
// children. `id` keeps a node's open state from frame to frame.
struct DebugUiTreeNode {
    std::string_view label;
    int depth = 0;
    uint64_t id = 0;
};

}  // namespace Engine
