#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/WindowDefinition.h"
#include "engine/platform/WindowEvent.h"

namespace Engine {

// The app's one window with its OpenGL ES 3.0 context (current on the
// creating thread). Works on a desktop, under Xvfb and with
// SDL_VIDEODRIVER=offscreen (EGL, no display, no input).
//
// The mouse and touch screens both arrive as pointers: SDL is asked to turn
// mouse drags into finger events and only finger events are read, so a
// mouse press is reported once.
class Window {
public:
    // Nothing, with the reason in the log and in `error`, when no window or
    // no ES 3.0 context can be had.
    static std::unique_ptr<Window> create(const WindowDefinition& definition, std::string* error = nullptr);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending system event into `events` (cleared first; its
    // storage is reused, so pass the same list every frame).
    void pollEvents(std::vector<WindowEvent>& events);
    void swapBuffers();

    // Pixels to render into, and the size in window coordinates.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Drawable pixels per window coordinate (1 unless HiDPI).
    float pixelDensity() const;

    bool setVsync(bool on);
    bool vsync() const;
    // Frames a second the window's display shows; 0 when it does not say.
    double displayHz() const;
    void setFullscreen(bool on);
    bool fullscreen() const;
    // Unfocused or minimised, as last reported through Paused / Resumed.
    bool paused() const;

    // For the debug UI backend: the SDL_Window* and SDL_GLContext.
    void* nativeWindow() const;
    void* glContext() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
