/*
 * Feeds hand-made events into SDL's own queue and checks which events Engine::Window::pollEvents
 * makes of them. Each test opens a small offscreen window and polls once to drain what opening it
 * may have queued, then pushes its events or resizes the window and polls again. A poll replaces
 * the vector's contents, so one vector serves for a whole test.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/OffscreenWindow.h"

namespace {

using Engine::WindowEvent;
using Engine::WindowEventType;

constexpr int WIDTH = 120;
constexpr int HEIGHT = 200;

// x and y are fractions of the window from 0 to 1, as SDL gives them for fingers, not pixels.
void pushFinger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&e);
}

void pushWindowEvent(SDL_Window* window, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // SDL window events name their window by id, not by pointer.
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = event;
    SDL_PushEvent(&e);
}

std::vector<WindowEventType> types(const std::vector<WindowEvent>& events) {
    std::vector<WindowEventType> result;
    for (const auto& e : events) result.push_back(e.type);
    return result;
}

// A mouse press reaches SDL twice, as a mouse event and as a finger event
// with touch id -1; a touch screen's press also comes as a synthetic mouse
// event. Each must come out as one pointer event, in drawable pixels.
TEST(Window, MouseAndTouchPressesArriveOnceAsPointersInDrawablePixels) {
    OffscreenWindow offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen, WIDTH, HEIGHT);
    Engine::Window& window = *offscreen.window;
    std::vector<WindowEvent> events;
    window.pollEvents(events);
    const glm::vec2 size(window.drawableSize());

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.state = SDL_PRESSED;
    // The same spot as the first finger press below: 30 of 120 is 0.25 and 100 of 200 is 0.5.
    mouse.button.x = 30;
    mouse.button.y = 100;
    SDL_PushEvent(&mouse);
    pushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.5f);
    pushFinger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.75f, 0.5f);
    pushFinger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.75f, 0.5f);
    // A real finger, with the mouse event SDL makes from it.
    pushFinger(SDL_FINGERDOWN, 3, 42, 0.1f, 0.9f);
    // Marks the press as one SDL made from a touch; the rest of the event is reused.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&mouse);
    window.pollEvents(events);

    // Six events went in and four come out: neither mouse button event adds a pointer event of its
    // own.
    ASSERT_EQ(types(events), (std::vector{WindowEventType::PointerDown, WindowEventType::PointerMove,
                                          WindowEventType::PointerUp, WindowEventType::PointerDown}));
    EXPECT_TRUE(events[0].isMouse);
    EXPECT_FLOAT_EQ(events[0].position.x, 0.25f * size.x);
    EXPECT_FLOAT_EQ(events[0].position.y, 0.5f * size.y);
    EXPECT_FLOAT_EQ(events[1].position.x, 0.75f * size.x);
    EXPECT_FALSE(events[3].isMouse);
    EXPECT_EQ(events[3].pointerId, 42);
    EXPECT_FLOAT_EQ(events[3].position.y, 0.9f * size.y);
}

// Losing focus or minimising pauses; only regaining both resumes, and each
// change of the paused state is reported once.
TEST(Window, FocusAndMinimiseDerivePauseAndResume) {
    OffscreenWindow offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen, WIDTH, HEIGHT);
    Engine::Window& window = *offscreen.window;
    auto* sdlWindow = static_cast<SDL_Window*>(window.nativeWindow());
    std::vector<WindowEvent> events;
    window.pollEvents(events);

    struct Step {
        Uint8 event;
        std::vector<WindowEventType> expected;
        bool paused;
    };
    // Steps 2 to 4 overlap the two causes: minimising while unfocused adds no second Paused, focus
    // coming back while still minimised does not resume, and restoring then does. Steps 6 and 7
    // pause and resume by minimising alone, with the focus kept.
    const std::vector<Step> steps = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {WindowEventType::FocusLost, WindowEventType::Paused}, true},
        {SDL_WINDOWEVENT_FOCUS_LOST, {}, true},
        {SDL_WINDOWEVENT_MINIMIZED, {WindowEventType::Minimized}, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {WindowEventType::FocusGained}, true},
        {SDL_WINDOWEVENT_RESTORED, {WindowEventType::Restored, WindowEventType::Resumed}, false},
        {SDL_WINDOWEVENT_RESTORED, {}, false},
        {SDL_WINDOWEVENT_MINIMIZED, {WindowEventType::Minimized, WindowEventType::Paused}, true},
        {SDL_WINDOWEVENT_RESTORED, {WindowEventType::Restored, WindowEventType::Resumed}, false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        pushWindowEvent(sdlWindow, steps[i].event);
        window.pollEvents(events);
        EXPECT_EQ(types(events), steps[i].expected) << "step " << i;
        EXPECT_EQ(window.paused(), steps[i].paused) << "step " << i;
    }
}

TEST(Window, ReportsKeysResizeAndQuit) {
    OffscreenWindow offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen, WIDTH, HEIGHT);
    Engine::Window& window = *offscreen.window;
    std::vector<WindowEvent> events;
    window.pollEvents(events);

    for (SDL_Keycode key : {SDLK_F1, SDLK_F12, SDLK_a}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.pollEvents(events);
    ASSERT_EQ(types(events), (std::vector{WindowEventType::KeyDown, WindowEventType::KeyDown,
                                          WindowEventType::KeyDown, WindowEventType::Quit}));
    EXPECT_EQ(events[0].key, Engine::Key::F1);
    EXPECT_EQ(events[1].key, Engine::Key::F12);
    // A key reported as Other can still be told apart by its SDL key code.
    EXPECT_EQ(events[2].key, Engine::Key::Other);
    EXPECT_EQ(events[2].keyCode, SDLK_a);

    SDL_SetWindowSize(static_cast<SDL_Window*>(window.nativeWindow()), 2 * WIDTH, HEIGHT);
    window.pollEvents(events);
    std::vector<WindowEvent> resizes;
    // Other events may come with the resize, so only the Resized ones are counted.
    for (const auto& e : events) {
        if (e.type == WindowEventType::Resized) resizes.push_back(e);
    }
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0].size, window.drawableSize());
    // The density is rounded to a whole number before it multiplies: 1.0 gives 240 pixels, 2.0
    // gives 480.
    EXPECT_EQ(window.drawableSize().x, 2 * WIDTH * static_cast<int>(window.pixelDensity() + 0.5f));
}

}  // namespace
