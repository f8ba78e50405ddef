#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

// A window on SDL's offscreen video driver (EGL, no display) for the length
// of a test or benchmark; the previous SDL_VIDEODRIVER comes back afterwards.
// `keepGivenDriver`: a driver named in the environment is used instead.
class OffscreenWindow {
public:
    explicit OffscreenWindow(bool keepGivenDriver = false) {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) saved_ = old;
        if (!(keepGivenDriver && saved_)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~OffscreenWindow() {
        window.reset();
        if (saved_) {
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    // False (and `error` says why) when this machine has no GL ES 3 context.
    bool open(int width, int height, bool highDpi = true) {
        Engine::WindowDefinition definition;
        definition.width = width;
        definition.height = height;
        definition.vsync = false;
        definition.highDpi = highDpi;
        window = Engine::Window::create(definition, &error);
        return window != nullptr;
    }

    std::unique_ptr<Engine::Window> window;
    std::string error;

private:
    std::optional<std::string> saved_;
};

// In a test: opens the window or skips the test on a machine without GL ES 3.
#define OPEN_OFFSCREEN_OR_SKIP(offscreen, width, height)                                                     \
    do {                                                                                                     \
        if (!(offscreen).open((width), (height))) {                                                          \
            GTEST_SKIP() << "no OpenGL ES 3.0 context on the offscreen video driver: " << (offscreen).error; \
        }                                                                                                    \
    } while (false)
