/*
 * Keeps the slider's value within 0..1 and mirrors it into the fill's right anchor. Describing a
 * slider leaves the anchors alone; awake applies the value afterwards.
 */
#include "engine/ui/UiSlider.h"

#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void UiSlider::describe(Fields& f) {
    f.field("value", value_);
    // Negated so that NaN, which fails both comparisons, is rejected too.
    if (!(value_ >= 0.0f && value_ <= 1.0f)) {
        f.reject("value", "expected 0 .. 1");
        value_ = std::isnan(value_) ? 0.0f : std::clamp(value_, 0.0f, 1.0f);
    }
    f.component("fillRect", fillFromContent_);
}

void UiSlider::awake() {
    // Without a fill from the content, one set earlier through setFillRect stays.
    if (fillFromContent_) fill_ = fillFromContent_;
    fillFromContent_ = nullptr;
    applyFill();
}

void UiSlider::setValue(float value) {
    value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    applyFill();
}

void UiSlider::setFillRect(RectTransform* fill) {
    fill_ = fill;
    applyFill();
}

void UiSlider::applyFill() {
    if (RectTransform* fill = fill_.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = value_;
    }
}

}  // namespace Engine
