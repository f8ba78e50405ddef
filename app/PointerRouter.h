#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>

namespace Engine {
struct WindowEvent;
}
struct PreviewCamera;

// Where the window's pointers go: in the level preview to its camera; while
// an advert shows, its presses to the advert and nothing to the game;
// otherwise each pointer is one of the engine's fingers, in the engine's
// screen space (from the bottom left).
class PointerRouter {
public:
    // `preview`: the preview's camera, or null when not previewing.
    explicit PointerRouter(PreviewCamera* preview = nullptr) : preview_(preview) {}

    // True when the event was a pointer event and has been dealt with; the
    // preview camera also sees key presses, which stay for the caller.
    bool route(const Engine::WindowEvent& e, glm::ivec2 drawable);

private:
    PreviewCamera* preview_;
    std::map<int64_t, int> fingers_;  // pointer id -> engine finger id
    int nextFinger_ = 0;
};
