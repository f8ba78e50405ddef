/*
 * Opens an SDL window with an OpenGL ES context and turns SDL's event queue into the engine's
 * WindowEvent list. create() fills an Impl step by step and wraps it in a Window only once the
 * context is checked, so a failure on the way releases what exists so far. pollEvents() passes
 * focus, minimise, size and finger events to Impl, which drops repeated focus, minimise and size
 * states and derives the pause from its flags. swapBuffers() ends the frame and lets the platform
 * act on it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace Engine {
namespace {

// Matches the layout-dependent keycode, not the physical key. Return and keypad Enter become one
// Key here; only the event's keyCode still tells them apart.
Key toKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        case SDLK_F5:
            return Key::F5;
        case SDLK_F6:
            return Key::F6;
        case SDLK_F7:
            return Key::F7;
        case SDLK_F8:
            return Key::F8;
        case SDLK_F9:
            return Key::F9;
        case SDLK_F10:
            return Key::F10;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        default:
            return Key::Other;
    }
}

}  // namespace

// Owns the SDL handles and the state the events are derived from. Make one only after
// SDL_InitSubSystem has succeeded, because the destructor gives back that one start of the video
// subsystem.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool vsync = false;
    // The window is taken as focused at the start, so a first focus gain with no loss before it
    // reports nothing.
    bool focused = true;
    bool minimized = false;
    bool paused = false;
    // The size last reported; create() fills it in, so a first size event with an unchanged
    // drawable is dropped.
    glm::ivec2 lastDrawableSize{0};

    // Also runs when create() fails halfway, hence the null checks. The context goes before its
    // window, and video stops last.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    glm::ivec2 drawableSize() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
    }

    void push(std::vector<WindowEvent>& events, WindowEventType type) {
        WindowEvent e;
        e.type = type;
        events.push_back(e);
    }

    // Pause while unfocused or minimised; report only the changes.
    void updatePaused(std::vector<WindowEvent>& events) {
        // Example: losing focus and then minimising pauses once, at the focus loss. Restoring
        // while still unfocused does not resume; the later focus gain does.
        const bool nowPaused = !focused || minimized;
        if (nowPaused == paused) return;
        paused = nowPaused;
        push(events, paused ? WindowEventType::Paused : WindowEventType::Resumed);
    }

    void pointer(std::vector<WindowEvent>& events, WindowEventType type, const SDL_TouchFingerEvent& finger) {
        const glm::ivec2 size = drawableSize();
        WindowEvent e;
        e.type = type;
        e.pointerId = static_cast<int64_t>(finger.fingerId);
        e.isMouse = finger.touchId == SDL_MOUSE_TOUCHID;
        // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 1080x1920
        // drawable becomes (540, 480).
        e.position = {finger.x * static_cast<float>(size.x), finger.y * static_cast<float>(size.y)};
        events.push_back(e);
    }

    void windowEvent(std::vector<WindowEvent>& events, const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A repeated loss or gain stops here, so the two reports strictly alternate.
                if (!focused) return;
                focused = false;
                push(events, WindowEventType::FocusLost);
                updatePaused(events);
                return;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (focused) return;
                focused = true;
                push(events, WindowEventType::FocusGained);
                updatePaused(events);
                return;
            // Hidden counts as minimised, and shown or maximised as restored, so a hide followed
            // by a minimise is reported once.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                setMinimized(events, true);
                return;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                setMinimized(events, false);
                return;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                // The size carried by the SDL event is in window coordinates, so the drawable is
                // asked for its pixels instead.
                const glm::ivec2 size = drawableSize();
                if (size == lastDrawableSize) return;
                lastDrawableSize = size;
                WindowEvent e;
                e.type = WindowEventType::Resized;
                e.size = size;
                events.push_back(e);
                return;
            }
            default:
                return;
        }
    }

    // Shared by the window events and the app's background and foreground events: when both arrive
    // for one change, the second is dropped. The cause is pushed first, then updatePaused() may
    // add Paused or Resumed.
    void setMinimized(std::vector<WindowEvent>& events, bool on) {
        if (minimized == on) return;
        minimized = on;
        push(events, on ? WindowEventType::Minimized : WindowEventType::Restored);
        updatePaused(events);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::create(const WindowDefinition& definition, std::string* error) {
    // The reason goes to the log in any case, and to the caller only when `error` is not null.
    auto fail = [error](const std::string& message) -> std::unique_ptr<Window> {
        Log::error("window: " + message);
        if (error) *error = message;
        return nullptr;
    };
    if (definition.width <= 0 || definition.height <= 0) {
        return fail("the size " + std::to_string(definition.width) + "x" + std::to_string(definition.height) +
                    " is not a window size");
    }

    // A mouse drag arrives as finger events (touch id -1) so that the mouse
    // and real touch screens take one path; must be set before video starts.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // From here on an early return destroys impl, which cleans up and stops video. The message is
    // built from SDL_GetError() before that happens.
    auto impl = std::make_unique<Impl>();

    // SDL chooses the window's pixel format from these attributes, so they must be set before
    // SDL_CreateWindow. The reset drops values set earlier in the process.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (definition.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (definition.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (definition.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(definition.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    definition.width, definition.height, flags);
    if (!impl->window) return fail(std::string("cannot create the window: ") + SDL_GetError());

    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) return fail(std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0) {
        return fail(std::string("cannot make the OpenGL ES context current: ") + SDL_GetError());
    }
    // Needs the context to be current, since the version is read from it. epoxy reports ten times
    // the major version plus the minor: 3.0 is 30, 2.0 is 20. Desktop OpenGL is refused whatever
    // its version.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        return fail("the context is not OpenGL ES 3.0 or later (got " +
                    std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ")");
    }

    impl->lastDrawableSize = impl->drawableSize();
    // The constructor is private, out of reach of make_unique. The Window owns the handles from
    // here on.
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // The swap interval belongs to the current context, so this comes after it is made current. A
    // refusal is logged but does not fail create().
    window->setVsync(definition.vsync);
    Log::info(std::string("window: ") + std::to_string(window->drawableSize().x) + "x" +
              std::to_string(window->drawableSize().y) + " pixels, " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", video driver " +
              SDL_GetCurrentVideoDriver());
    return window;
}

void Window::pollEvents(std::vector<WindowEvent>& events) {
    events.clear();
    SDL_Event event;
    // Empties the queue. One SDL event may add nothing (a repeated focus loss) or two entries
    // (FocusLost, then Paused).
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                // Only reported: the window stays open until the Window object is destroyed.
                impl_->push(events, WindowEventType::Quit);
                break;
            // On phones the app is paused before it goes to the background.
            case SDL_APP_WILLENTERBACKGROUND:
                // The web platform queues this event and its foreground counterpart when the page
                // is hidden or shown, so a background tab pauses by the same path.
                impl_->setMinimized(events, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                impl_->setMinimized(events, false);
                break;
            case SDL_WINDOWEVENT:
                impl_->windowEvent(events, event.window);
                break;
            case SDL_FINGERDOWN:
                impl_->pointer(events, WindowEventType::PointerDown, event.tfinger);
                break;
            case SDL_FINGERMOTION:
                impl_->pointer(events, WindowEventType::PointerMove, event.tfinger);
                break;
            case SDL_FINGERUP:
                impl_->pointer(events, WindowEventType::PointerUp, event.tfinger);
                break;
            case SDL_KEYDOWN: {
                WindowEvent e;
                e.type = WindowEventType::KeyDown;
                e.key = toKey(event.key.keysym.sym);
                e.keyCode = event.key.keysym.sym;
                // A held key arrives again and again with this set; code that wants one action per
                // press must check it. Key releases are not reported.
                e.repeat = event.key.repeat != 0;
                events.push_back(e);
                break;
            }
            // Mouse button and motion events are the same presses as the
            // finger events above (touch id -1), and touch screens also send
            // synthetic mouse events: both are dropped.
            default:
                break;
        }
    }
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
    // Must follow the swap: on the web this call waits for the browser's next frame, and may queue
    // a background or foreground event for the next pollEvents().
    PlatformServices::current().framePresented();
}

glm::ivec2 Window::drawableSize() const {
    return impl_->drawableSize();
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

float Window::pixelDensity() const {
    // Compares widths only: 1080 pixels over 540 units gives 2. A window without width gives 1
    // instead of a division by zero.
    const glm::ivec2 window = windowSize();
    if (window.x <= 0) return 1.0f;
    return static_cast<float>(drawableSize().x) / static_cast<float>(window.x);
}

bool Window::setVsync(bool on) {
    // Adaptive sync first: a late frame tears instead of waiting a whole period.
    bool ok = on ? (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)
                 : SDL_GL_SetSwapInterval(0) == 0;
    // Common on virtual displays and harmless: for the log file only.
    if (!ok) Log::info(std::string("window: cannot turn vsync ") + (on ? "on: " : "off: ") + SDL_GetError());
    // Read back rather than copied from `on`, so after a refused request vsync() still tells the
    // interval in force. Both 1 and -1 count as on.
    impl_->vsync = SDL_GL_GetSwapInterval() != 0;
    return ok;
}

bool Window::vsync() const {
    return impl_->vsync;
}

double Window::displayHz() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0.0;
    // SDL uses 0 for an unknown rate. That and a failed query both return 0, so check before
    // dividing by the result.
    return mode.refresh_rate > 0 ? static_cast<double>(mode.refresh_rate) : 0.0;
}

void Window::setFullscreen(bool on) {
    // A failure is only logged; fullscreen() asks SDL for the actual state.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("window: cannot change fullscreen: ") + SDL_GetError());
    }
}

bool Window::fullscreen() const {
    // The desktop flag contains the SDL_WINDOW_FULLSCREEN bit, so either kind of fullscreen
    // counts.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::paused() const {
    // Changes only inside pollEvents(), so it stays as it was until events are read.
    return impl_->paused;
}

void* Window::nativeWindow() const {
    // Lent, not handed over: the pointer is valid only while this Window lives, as is the context
    // below.
    return impl_->window;
}

void* Window::glContext() const {
    return impl_->context;
}

}  // namespace Engine
