#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace Engine {

enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How DebugUi::label draws its text.
struct LabelStyle {
    // In points of the immediate-mode interface: one point is one drawable
    // pixel, as the label rectangles are.
    float fontSize = 20.0f;
    // RGBA, 0..1.
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Break lines at the rectangle's width; the text is clipped to the rectangle either way.
    bool wordWrap = true;
    // RGBA filled behind the text's lines (padded by a quarter of the font
    // size, within the rectangle); nothing when transparent.
    glm::vec4 background{0.0f};
};

}  // namespace Engine
