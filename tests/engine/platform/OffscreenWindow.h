#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

// A window on SDL's offscreen video driver (EGL, no display) for the length
// of a test; the previous SDL_VIDEODRIVER comes back afterwards.
class OffscreenWindow {
public:
    OffscreenWindow() {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) saved_ = old;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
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
    bool open(int width, int height) {
        Engine::WindowDefinition definition;
        definition.width = width;
        definition.height = height;
        definition.vsync = false;
        window = Engine::Window::create(definition, &error);
        return window != nullptr;
    }

    std::unique_ptr<Engine::Window> window;
    std::string error;

private:
    std::optional<std::string> saved_;
};

#define OPEN_OFFSCREEN_OR_SKIP(offscreen, width, height)                                                     \
    do {                                                                                                     \
        if (!(offscreen).open((width), (height))) {                                                          \
            GTEST_SKIP() << "no OpenGL ES 3.0 context on the offscreen video driver: " << (offscreen).error; \
        }                                                                                                    \
    } while (false)
