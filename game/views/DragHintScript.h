#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class RectTransform;
}

namespace Skyling::Views {

// Teaches the one move of the game on the first level of a first start: a
// finger sweeps from side to side over the path while the level is played,
// until the player drags for the first time. Sits in the level progress
// view, whose model it reads; `hand` is the part that sweeps.
class DragHintScript final : public Engine::Behaviour {
public:
    Engine::RectTransform* hand = nullptr;
    float sweepPixels = 220.0f;  // reference pixels either side of the middle
    float sweepSeconds = 1.6f;   // one sweep there and back
    // Share of the screen's width a finger must move to count as a drag.
    static constexpr float DRAG_SHARE = 0.03f;

    const char* typeName() const override { return "DragHintScript"; }
    void describe(Engine::Fields& fields) override;
    void awake() override;
    void update() override;

    bool dragged() const { return dragged_; }

private:
    void watchFinger();
    void setShown(bool shown);

    bool dragged_ = false;
    bool fingerDown_ = false;
    float fingerStartX_ = 0.0f;
    float shownSeconds_ = 0.0f;
};

}  // namespace Skyling::Views
