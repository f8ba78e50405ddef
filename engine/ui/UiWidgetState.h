#pragma once

#include "engine/core/Color32.h"

#include <optional>
#include <string>

namespace Engine {

class Component;
class Node;

// What a state dump shows of a UI widget: each property that applies to it.
struct UiWidgetState {
    std::optional<std::string> text;
    std::optional<bool> shown;
    std::optional<bool> interactable;
    std::optional<Color32> color;
    std::optional<float> value;
    std::optional<float> scale;

    // A UI component: a text (text, colour), an image (colour), a button
    // (interactable, its label's text, its graphic's colour), a slider
    // (value), a paged control (value: the page it is moving to); any other
    // component reports its node. Every widget has shown and scale (the
    // node's local x scale).
    static UiWidgetState of(const Component& component);
    // A panel: shown, scale, and the text, colour, interactable flag and
    // value of its own UI components or else of the first ones below it.
    static UiWidgetState of(const Node& node);
};

}  // namespace Engine
