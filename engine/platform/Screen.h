#pragma once

namespace Engine {

// The screen the game draws on (the current context's), in pixels. Headless runs keep the default
// 1080 x 1920 portrait screen; the window runner sets the drawable size.
class Screen {
public:
    // Pixels from the left and bottom edges.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        friend constexpr bool operator==(const Rect&, const Rect&) = default;
    };

    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    static int width();
    static int height();
    // The part of the screen not covered by notches or rounded corners; the
    // full screen unless a runner set one.
    static Rect safeArea();

    // --- for the runners -----------------------------------------------------
    // Both at least 1 pixel (throws std::invalid_argument otherwise).
    static void setSize(int width, int height);
    // Clipped to the screen. A safe area set here stays until cleared.
    static void setSafeArea(const Rect& area);
    static void clearSafeArea();
    // Default size, full-screen safe area.
    static void reset();
};

}  // namespace Engine
