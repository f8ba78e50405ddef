/*
 * Keeps a button's state and turns it into a tint, and a click into a call of the bound operation
 * on its node. `interactable_` gates both, and switching it off also drops a press in progress.
 */
#include "engine/ui/UiButton.h"

#include "engine/scene/Fields.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOperations.h"

namespace Engine {

void UiButton::describe(Fields& f) {
    f.field("interactable", interactable_);
    f.field("operation", operation);
    f.field("argument", argument);
    f.field("normalColor", normalColor);
    f.field("pressedColor", pressedColor);
    f.field("disabledColor", disabledColor);
    f.component("targetGraphic", targetFromContent_);
}

void UiButton::awake() {
    // Moves the raw pointer read from content into the weak reference, so a later lookup no longer
    // goes through the raw one.
    if (targetFromContent_) target_ = targetFromContent_;
    targetFromContent_ = nullptr;
}

void UiButton::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
}

void UiButton::setTargetGraphic(UiGraphic* graphic) {
    target_ = graphic;
}

UiGraphic* UiButton::targetGraphic() const {
    if (UiGraphic* g = target_.get()) return g;
    if (targetFromContent_) return targetFromContent_;  // before awake
    return node() ? node()->getComponent<UiImage>() : nullptr;
}

Color32 UiButton::tint(bool groupInteractable) const {
    if (!interactable_ || !groupInteractable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

bool UiButton::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // A button with no operation bound reports false, as a hidden one does.
    if (operation.empty()) return false;
    return UiOperations::invoke(*node(), operation, argument, hasArgument());
}

}  // namespace Engine
