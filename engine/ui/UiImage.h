#pragma once

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiShape.h"

namespace Engine {

// A flat-coloured shape filling its RectTransform: a rectangle, a rounded
// rectangle, a circle (pill) or one of the procedural icons.
class UiImage : public UiGraphic {
public:
    UiShape shape = UiShape::Rect;
    // Reference pixels; for RoundedRect (limited to half the shorter side).
    float cornerRadius = 24.0f;
    // Reference pixels; above 0 only an outline this wide is drawn (shapes,
    // not icons).
    float outlineWidth = 0.0f;

    UiImage() : UiGraphic(true) {}
    const char* typeName() const override { return "UiImage"; }
    void describe(Fields& fields) override;
};

}  // namespace Engine
