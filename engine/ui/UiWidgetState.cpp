/*
 * Takes a snapshot of a widget for a state dump, from either one component or a whole node.
 * Properties that do not apply stay empty optionals, which tells "no value" apart from a value of
 * 0. Strings are copied, so the snapshot does not follow later changes.
 */
#include "engine/ui/UiWidgetState.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace Engine {

namespace {

// The first T at or below the node, breadth first.
template <class T>
const T* firstBelow(const Node& node) {
    return node.getComponentInChildren<T>();
}

}  // namespace

// The component must be attached to a node, which is dereferenced unchecked.
UiWidgetState UiWidgetState::of(const Component& component) {
    const Node& node = *component.node();
    UiWidgetState s;
    s.scale = node.localScale().x;
    s.shown = component.isActiveAndEnabled();
    // UiText derives from UiGraphic, so it has to be tested first; otherwise a text would report
    // its colour but not its words.
    if (auto* text = dynamic_cast<const UiText*>(&component)) {
        s.text = text->text();
        s.color = text->color;
    } else if (auto* graphic = dynamic_cast<const UiGraphic*>(&component)) {
        s.color = graphic->color;
    } else if (auto* button = dynamic_cast<const UiButton*>(&component)) {
        s.interactable = button->interactable();
        if (const UiText* label = firstBelow<UiText>(node)) s.text = label->text();
        if (const UiGraphic* g = button->targetGraphic()) s.color = g->color;
    } else if (auto* slider = dynamic_cast<const UiSlider*>(&component)) {
        s.value = slider->value();
    } else if (auto* snap = dynamic_cast<const ScrollSnap*>(&component)) {
        s.value = static_cast<float>(snap->targetPage());
    } else {
        // Replaces the component's own enabled state with that of its node.
        s.shown = node.activeInHierarchy() && !node.isDestroyed();
    }
    return s;
}

UiWidgetState UiWidgetState::of(const Node& node) {
    UiWidgetState s;
    s.scale = node.localScale().x;
    s.shown = node.activeInHierarchy() && !node.isDestroyed();
    if (const UiText* text = firstBelow<UiText>(node)) s.text = text->text();
    // A graphic on the node itself wins over images below it.
    if (const UiGraphic* own = node.getComponent<UiGraphic>())
        s.color = own->color;
    else if (const UiImage* image = firstBelow<UiImage>(node))
        s.color = image->color;
    // Unlike text and colour, these two are read from this node alone, not from its children.
    if (const UiButton* button = node.getComponent<UiButton>()) s.interactable = button->interactable();
    if (const UiSlider* slider = node.getComponent<UiSlider>()) s.value = slider->value();
    return s;
}

}  // namespace Engine
