#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <limits>

namespace Engine {

class Canvas;

// Where one UI element is on the screen: its rectangle in its own frame
// (reference pixels, y up) and the map from that frame to screen pixels
// (from the left and bottom edges), with what it inherits from above.
struct UiElementLayout {
    glm::mat3 toScreen{1.0f};
    glm::vec2 rectMin{0.0f};
    glm::vec2 rectSize{0.0f};
    // Screen pixels outside which nothing of it shows or takes presses:
    // min x, min y, max x, max y.
    glm::vec4 clip{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                   std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    // Product of the fades above and at it.
    float alpha = 1.0f;
    // False inside a part that takes no input (a closing view).
    bool interactable = true;
    // Colour of the buttons' states at and above it (RGBA, 0..1): a pressed
    // or disabled button shows it on everything it holds.
    glm::vec4 tint{1.0f};
    // For a paged control's content: the width of one page slot.
    float pageStride = 0.0f;
    const Canvas* canvas = nullptr;
    // Screen pixels per reference pixel of the canvas (without animations).
    float canvasScale = 1.0f;

    glm::vec2 toScreenPoint(glm::vec2 local) const {
        const glm::vec3 p = toScreen * glm::vec3(local, 1.0f);
        return {p.x, p.y};
    }
    // A vector of the frame on the screen (no translation).
    glm::vec2 screenVector(glm::vec2 local) const {
        const glm::vec3 v = toScreen * glm::vec3(local, 0.0f);
        return {v.x, v.y};
    }
    glm::vec2 screenCentre() const { return toScreenPoint(rectMin + rectSize * 0.5f); }
    bool insideClip(glm::vec2 screen) const {
        return screen.x >= clip.x && screen.y >= clip.y && screen.x <= clip.z && screen.y <= clip.w;
    }
    // Inside the rectangle and the clip.
    bool contains(glm::vec2 screen) const;
    // The rectangle's bounding box on the screen: min x, min y, max x, max y.
    glm::vec4 screenBounds() const;
};

}  // namespace Engine
