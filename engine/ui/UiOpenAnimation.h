#pragma once

#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {

class Animator;

// Plays a UI element's open and close animation (applied by the layout, the
// node's own transform is left alone) from a boolean parameter of
// the Animator on its node or the nearest above it ("Open" by default), so
// that a view's backdrop can fade while its card grows: while the parameter
// is true the element waits openDelaySeconds, then eases to its full size,
// place and opacity over openSeconds;
// while false, back to closedScale, shifted by closedOffset (reference
// pixels) and faded out, over closeSeconds. Until it is fully open again a
// closing element takes no presses, so nothing in a view is tapped twice
// while it goes.
class UiOpenAnimation : public Behaviour {
public:
    std::string parameter = "Open";
    float openSeconds = 0.25f;
    float closeSeconds = 0.4f;
    float openDelaySeconds = 0.0f;
    float closedScale = 0.85f;
    glm::vec2 closedOffset{0.0f};
    bool fade = true;

    const char* typeName() const override { return "UiOpenAnimation"; }
    void describe(Fields& fields) override;
    void update() override;

    // 0 closed .. 1 open.
    float openness() const { return openness_; }
    // The opacity it gives its element and everything below.
    float alpha() const { return fade ? eased() : 1.0f; }
    // The scale it gives its element about the pivot.
    float scale() const { return closedScale + (1.0f - closedScale) * eased(); }
    // The offset it adds to the element's place, in reference pixels.
    glm::vec2 offset() const { return closedOffset * (1.0f - eased()); }
    // While the parameter is false (also before this behaviour's next update).
    bool blocksInput() const;
    // Jumps to fully open or closed (a view shown without its animation).
    void snap(bool open);

private:
    float eased() const;
    bool wantsOpen() const;

    float openness_ = 0.0f;
    float waited_ = 0.0f;  // seconds of the open delay spent
};

}  // namespace Engine
