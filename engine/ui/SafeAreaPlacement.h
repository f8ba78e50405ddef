#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Camera;

// Keeps a 3-D object shown with a view (under the UI camera, laid out for
// the full screen) where the view's own content goes once that content sits
// in the screen's safe area: it moves as far on the screen as the part of
// the view it belongs to, the safe area's top, middle or bottom.
class SafeAreaPlacement {
public:
    enum class Anchor { Top, Middle, Bottom };

    // `localPosition` in the camera's own axes (x right, y up, z forward);
    // unchanged without a camera, for an orthographic one or a point not in
    // front of it.
    static glm::vec3 place(const Camera* camera, const glm::vec3& localPosition, Anchor anchor);

    // A 3-D element that belongs in a UI rectangle (screen pixels, centre and
    // size): designed at `localPosition` for the rectangle where it is on a
    // screen without notches (`designed`), it moves with the rectangle and
    // shrinks with it when there is less room (it never grows).
    struct Fit {
        glm::vec3 localPosition{0.0f};
        float scale = 1.0f;
    };
    static Fit follow(const Camera* camera, const glm::vec3& localPosition, glm::vec2 designedCentre,
                      glm::vec2 designedSize, glm::vec2 centre, glm::vec2 size);
};

}  // namespace Engine
