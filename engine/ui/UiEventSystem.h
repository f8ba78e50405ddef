#pragma once

#include "engine/core/WeakRef.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace Engine {

class Canvas;
class Component;
class Node;
class Scene;
class ScrollSnap;
class UiButton;
class UiPointerDownHandler;

// Routes touches to the UI, once a step. A press goes to the topmost canvas
// (sorting layer, then sorting order) that has something under the finger,
// and there to the topmost element hit: the nearest button at or above it
// takes the press and is clicked when the finger is lifted inside it (a
// button that is not interactable takes the press and does nothing);
// otherwise the nearest view area above it (a UiPointerDownHandler) gets a
// pointer-down at once. A finger that moves past a small threshold over a
// paged control drags it instead, and a pressed button is let go without a
// click. Inactive nodes, hidden graphics, graphics that are no raycast
// target and closing views take nothing.
class UiEventSystem {
public:
    // Reference pixels of the pressed canvas a finger must move to drag.
    static constexpr float DRAG_THRESHOLD = 16.0f;
    static constexpr int MAX_POINTERS = 10;

    // Routes this step's touches of Engine::Input; call after
    // Input::beginFrame() and before the behaviours update.
    void update(Scene& scene);

    // What a press at a screen point lands on.
    struct Hit {
        const Node* node = nullptr;  // the topmost element hit; null: nothing
        Canvas* canvas = nullptr;
        UiButton* button = nullptr;            // takes the press
        UiPointerDownHandler* area = nullptr;  // gets it when no button does
        Component* areaComponent = nullptr;
        ScrollSnap* scrollSnap = nullptr;  // takes a drag
    };
    Hit raycast(const Scene& scene, glm::vec2 screenPoint);

    // The routing of one finger, as update() drives it.
    void pointerDown(const Scene& scene, int fingerId, glm::vec2 screenPoint);
    void pointerMove(int fingerId, glm::vec2 screenPoint);
    void pointerUp(int fingerId, glm::vec2 screenPoint);
    void pointerCancel(int fingerId);
    // Forgets every finger (a scene change, a pause).
    void reset();

private:
    struct Pointer {
        int fingerId = -1;
        bool down = false;
        bool dragging = false;
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        float dragThresholdPixels = DRAG_THRESHOLD;
        WeakRef<UiButton> button;
        WeakRef<ScrollSnap> scrollSnap;
    };
    Pointer* find(int fingerId);
    static bool insideButton(const UiButton& button, glm::vec2 screenPoint);

    std::array<Pointer, MAX_POINTERS> pointers_{};
    std::vector<Canvas*> canvases_;
};

}  // namespace Engine
