#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A bar filled from the left: value 0..1 sets the right anchor of the fill
// rectangle (its left anchor is 0), so the fill spans that share of its
// parent. Display only: it takes no presses of its own.
class UiSlider : public Component {
public:
    const char* typeName() const override { return "UiSlider"; }
    void describe(Fields& fields) override;
    void awake() override;

    float value() const { return value_; }
    // Clamped to 0..1; not a number counts as 0.
    void setValue(float value);

    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* fill);

private:
    void applyFill();

    float value_ = 0.0f;
    RectTransform* fillFromContent_ = nullptr;
    WeakRef<RectTransform> fill_;
};

}  // namespace Engine
