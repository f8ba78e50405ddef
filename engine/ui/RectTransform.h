#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine {

// A UI rectangle placed in its parent's rectangle, in reference pixels (y up):
// the anchors are fractions of the parent's rectangle; where they differ the
// rectangle stretches with the parent. sizeDelta is the size beyond the
// anchors' span, anchoredPosition the pivot's offset from the anchors' pivot
// point. The node's local scale (x, y) and its turn about z apply about the
// pivot, to the rectangle and everything below it, for animations; the
// node's local position is not used. UiLayout computes the screen placement.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    const char* typeName() const override { return "RectTransform"; }
    void describe(Fields& fields) override;

    void setAnchors(glm::vec2 minimum, glm::vec2 maximum) {
        anchorMin = minimum;
        anchorMax = maximum;
    }
    // Anchors at the parent's corners and no size beyond them: fills the parent.
    void stretchToParent() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        sizeDelta = {0.0f, 0.0f};
        anchoredPosition = {0.0f, 0.0f};
    }
};

}  // namespace Engine
