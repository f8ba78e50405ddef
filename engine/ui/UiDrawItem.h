#pragma once

#include "engine/ui/UiShape.h"

#include <cstdint>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class UiText;

// One thing to draw on the screen, in drawing order (later on top).
struct UiDrawItem {
    enum class Kind : uint8_t { Shape, Icon, Text, Picture };

    Kind kind = Kind::Shape;
    UiShape shape = UiShape::Rect;
    // Screen pixels: the centre and the half-extent vectors of the element
    // (for an icon, of the square it is drawn in).
    glm::vec2 centre{0.0f};
    glm::vec2 axisX{0.0f};
    glm::vec2 axisY{0.0f};
    // Screen pixels: min x, min y, max x, max y.
    glm::vec4 clip{0.0f};
    // Straight alpha, 0..1, with tints and fades applied.
    glm::vec4 colour{1.0f};
    // Screen pixels, for shapes.
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;

    // Text: the element's frame, its rectangle in it and the canvas's scale.
    const UiText* text = nullptr;
    glm::mat3 toScreen{1.0f};
    glm::vec2 rectMin{0.0f};
    glm::vec2 rectSize{0.0f};
    float canvasScale = 1.0f;

    // Picture: the GL texture, the part of it shown (min u, min v, max u,
    // max v) and whether only its outline shows, in the colour.
    uint32_t texture = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool silhouette = false;
};

}  // namespace Engine
