/*
 * Turns the step's touches into button clicks, area pointer-downs and page drags. A press claims a
 * slot in `pointers_` and raycast() decides what it holds; later moves, lifts and cancels find
 * that slot by finger id and act on what was held, without a new raycast. The slot refers to its
 * button and paged control weakly, as either may be destroyed while the finger is down. A press
 * ends as a click or as a drag, never as both.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerDownHandler.h"

namespace Engine {

namespace {

// The first active handler among the node's components. `component` may be null and is written
// only when a handler is found.
UiPointerDownHandler* areaHandlerOf(const Node& node, Component** component) {
    for (const auto& c : node.components()) {
        if (auto* handler = dynamic_cast<UiPointerDownHandler*>(c.get());
            handler && c->isActiveAndEnabled()) {
            if (component) *component = c.get();
            return handler;
        }
    }
    return nullptr;
}

// Whether a press on the node's rectangle can land on it.
bool isTarget(const Node& node) {
    for (const auto& c : node.components()) {
        // Hidden graphics are disabled components, so this skips them as well.
        if (!c->isActiveAndEnabled()) continue;
        Component* p = c.get();
        if (dynamic_cast<UiButton*>(p) || dynamic_cast<ScrollSnap*>(p) ||
            dynamic_cast<UiPointerDownHandler*>(p))
            return true;
        if (auto* g = dynamic_cast<UiGraphic*>(p); g && g->raycastTarget) return true;
    }
    return false;
}

}  // namespace

UiEventSystem::Hit UiEventSystem::raycast(const Scene& scene, glm::vec2 screenPoint) {
    Hit hit;
    Canvas::collectSorted(scene, canvases_);
    // Canvases are sorted bottom first, so they are tried from the back until one is hit.
    for (auto it = canvases_.rbegin(); it != canvases_.rend() && !hit.node; ++it) {
        Canvas* canvas = *it;
        const Node* top = nullptr;
        UiLayout::walk(*canvas, *canvas->node(), [&](const Node& node, const UiElementLayout& layout) {
            if (!layout.interactable || !layout.insideClip(screenPoint)) return false;
            // No early exit: each later match replaces the one before, which leaves the topmost.
            if (isTarget(node) && layout.contains(screenPoint)) top = &node;  // later ones are drawn on top
            return true;
        });
        // A canvas with no target under the finger lets the press through to the one below. A
        // plain graphic that is a raycast target stops it, even with no button or area above it.
        if (!top) continue;
        hit.node = top;
        hit.canvas = canvas;
        const Node* canvasNode = canvas->node();
        bool pressTaken = false;
        // Climbs from the hit element to the canvas node. The first button or area found takes the
        // press, a button going first on the same node, while the search for a paged control goes
        // on. A button on a page therefore yields both `button` and `scrollSnap`, and the movement
        // decides between them.
        for (const Node* n = top; n; n = n->parent()) {
            if (!pressTaken) {
                if (auto* b = n->getComponent<UiButton>(); b && b->isActiveAndEnabled()) {
                    hit.button = b;
                    pressTaken = true;
                } else if (auto* area = areaHandlerOf(*n, &hit.areaComponent)) {
                    hit.area = area;
                    pressTaken = true;
                }
            }
            if (!hit.scrollSnap) {
                if (auto* s = n->getComponent<ScrollSnap>(); s && s->isActiveAndEnabled()) hit.scrollSnap = s;
            }
            if (n == canvasNode) break;
        }
    }
    return hit;
}

UiEventSystem::Pointer* UiEventSystem::find(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.down && p.fingerId == fingerId) return &p;
    return nullptr;
}

bool UiEventSystem::insideButton(const UiButton& button, glm::vec2 screenPoint) {
    UiElementLayout layout;
    // The layout is computed afresh, so the test follows a button that has moved, and fails once
    // it is hidden or its view is closing.
    return UiLayout::compute(*button.node(), layout) && layout.interactable && layout.contains(screenPoint);
}

void UiEventSystem::pointerDown(const Scene& scene, int fingerId, glm::vec2 screenPoint) {
    // A finger that is already tracked gets its own slot back, so no finger holds two.
    Pointer* pointer = find(fingerId);
    if (!pointer) {
        for (Pointer& p : pointers_) {
            if (!p.down) {
                pointer = &p;
                break;
            }
        }
    }
    if (!pointer) return;  // more fingers than anyone has
    *pointer = Pointer{};
    pointer->fingerId = fingerId;
    pointer->down = true;
    pointer->start = pointer->last = screenPoint;

    const Hit hit = raycast(scene, screenPoint);
    // The slot stays taken although it holds nothing, so this finger's later moves and lift have
    // no effect.
    if (!hit.node) return;
    // Scaled to screen pixels: on a canvas with scale 2 the finger must move more than 32 pixels.
    pointer->dragThresholdPixels = DRAG_THRESHOLD * hit.canvas->scaleFactor();
    pointer->scrollSnap = hit.scrollSnap;
    if (hit.button) {
        pointer->button = hit.button;
        hit.button->setPressed(true);  // stays unpressed when not interactable
    } else if (hit.area) {
        // The area is told once and not remembered, so it hears nothing of the moves or the lift.
        hit.area->onPointerDown(UiPointerEvent{fingerId, screenPoint});
    }
}

void UiEventSystem::pointerMove(int fingerId, glm::vec2 screenPoint) {
    Pointer* pointer = find(fingerId);
    if (!pointer) return;
    pointer->last = screenPoint;
    ScrollSnap* snap = pointer->scrollSnap.get();
    if (pointer->dragging) {
        if (snap) snap->dragTo(screenPoint);
        return;
    }
    if (snap && glm::distance(screenPoint, pointer->start) > pointer->dragThresholdPixels) {
        // The button is let go before the drag begins, so lifting the finger later cannot click
        // it.
        if (UiButton* button = pointer->button.get()) button->setPressed(false);
        pointer->button.reset();
        // The drag begins at the press point and then jumps to the finger, so the travel up to the
        // threshold is reported too.
        snap->beginDrag(pointer->start);
        // The control may not start dragging; the next move beyond the threshold then asks again.
        pointer->dragging = snap->dragging();
        if (pointer->dragging) snap->dragTo(screenPoint);
        return;
    }
    // Sliding off the button releases it visually, and sliding back presses it again.
    if (UiButton* button = pointer->button.get()) button->setPressed(insideButton(*button, screenPoint));
}

void UiEventSystem::pointerUp(int fingerId, glm::vec2 screenPoint) {
    Pointer* pointer = find(fingerId);
    if (!pointer) return;
    if (pointer->dragging) {
        if (ScrollSnap* snap = pointer->scrollSnap.get()) snap->endDrag(screenPoint);
    } else if (UiButton* button = pointer->button.get()) {
        // Must come before the test: a pressed button is laid out at 0.95 of its size, and the
        // release should count against the full rectangle. A centred button 200 wide still clicks
        // 97 from its centre, where the pressed one ends at 95.
        button->setPressed(false);
        if (insideButton(*button, screenPoint)) button->click();
    }
    *pointer = Pointer{};
}

void UiEventSystem::pointerCancel(int fingerId) {
    Pointer* pointer = find(fingerId);
    if (!pointer) return;
    if (pointer->dragging) {
        // A cancel brings no position, so the drag ends at the last one seen.
        if (ScrollSnap* snap = pointer->scrollSnap.get()) snap->endDrag(pointer->last);
    } else if (UiButton* button = pointer->button.get()) {
        button->setPressed(false);
    }
    *pointer = Pointer{};
}

void UiEventSystem::reset() {
    for (Pointer& p : pointers_) {
        if (UiButton* button = p.button.get()) button->setPressed(false);
        p = Pointer{};
    }
}

void UiEventSystem::update(Scene& scene) {
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        // Touches are matched by finger id, not by `i`, which is just a place in this step's list.
        const Touch touch = Input::getTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                pointerDown(scene, touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                pointerMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                pointerUp(touch.fingerId, touch.position);
                break;
            case TouchPhase::Canceled:
                pointerCancel(touch.fingerId);
                break;
        }
    }
}

}  // namespace Engine
