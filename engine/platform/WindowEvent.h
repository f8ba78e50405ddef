#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace Engine {

enum class WindowEventType : uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    // Derived from focus and minimise: the app is paused while the window is
    // unfocused or minimised, and resumed when it is neither. Sent only when
    // that state changes, after the focus or minimise event that changed it.
    Paused,
    Resumed,
    // The drawable changed size; `size` holds the new one.
    Resized,
    Quit,
    KeyDown,
};

// Keys the engine and its debug tools react to; anything else is Other and
// `keyCode` tells them apart.
enum class Key : uint8_t {
    Other,
    Escape,
    Back,
    Space,
    Enter,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    // Pointer events: one id per finger; the mouse is one pointer of its own
    // (`isMouse`). Position in drawable pixels, origin at the top left.
    int64_t pointerId = 0;
    bool isMouse = false;
    glm::vec2 position{0.0f};
    // Resized: the drawable size in pixels.
    glm::ivec2 size{0};
    // KeyDown.
    Key key = Key::Other;
    int32_t keyCode = 0;
    bool repeat = false;
};

}  // namespace Engine
