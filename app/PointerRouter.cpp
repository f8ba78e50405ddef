/*
 * Hands each window event to one receiver: the preview camera if there is one, else a showing
 * advert, else the engine's input. For the game, a press opens an entry that ties the window's
 * pointer to a finger id, moves look it up, and the lift removes it.
 */
#include "app/PointerRouter.h"

#include "app/LevelPreview.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/WindowEvent.h"

bool PointerRouter::route(const Engine::WindowEvent& e, glm::ivec2 drawable) {
    using T = Engine::WindowEventType;
    const bool pointer = e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp;
    if (preview_) {
        switch (e.type) {
            case T::PointerDown:
                preview_->press(e.position);
                break;
            case T::PointerMove:
                preview_->drag(e.position);
                break;
            case T::PointerUp:
                preview_->release();
                break;
            case T::KeyDown:
                preview_->key(e);
                break;
            default:
                break;
        }
        return pointer;
    }
    if (!pointer) return false;
    Engine::LocalAdService& ads = Engine::LocalAdService::shared();
    if (ads.showing()) {
        // The advert covers the game: it takes every press.
        if (e.type == T::PointerDown && drawable.x > 0 && drawable.y > 0)
            ads.pressAt(e.position.x / static_cast<float>(drawable.x),
                        e.position.y / static_cast<float>(drawable.y));
        return true;
    }
    // Window pixels from the top left; the engine's screen from the bottom left.
    const float x = e.position.x, y = static_cast<float>(drawable.y) - e.position.y;
    switch (e.type) {
        case T::PointerDown: {
            // Each press takes the next id, even from the same pointer; after 999 the ids start
            // again at 0.
            const int id = nextFinger_++ % 1000;
            fingers_[e.pointerId] = id;
            Engine::Input::fingerDown(id, x, y);
            break;
        }
        case T::PointerMove:
            // A pointer that is not pressed, such as a hovering mouse, has no entry and moves no
            // finger.
            if (auto it = fingers_.find(e.pointerId); it != fingers_.end())
                Engine::Input::fingerMove(it->second, x, y);
            break;
        // Only PointerUp gets here, as other event types returned earlier.
        default:
            if (auto it = fingers_.find(e.pointerId); it != fingers_.end()) {
                Engine::Input::fingerUp(it->second, x, y);
                fingers_.erase(it);
            }
            break;
    }
    return true;
}
