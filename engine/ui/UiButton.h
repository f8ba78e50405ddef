#pragma once

#include "engine/core/Color32.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiGraphic.h"

#include <climits>
#include <string>

namespace Engine {

// A pressable control bound to an operation of the behaviour above it (see
// UiOperationTarget): a press that is released inside it calls `operation`,
// with `argument` when one is set (e.g. onPage1ShopItemClick with 3). While
// pressed it sinks a little and, like one that is not interactable, tints
// everything it holds with the state's colour. A button that is not
// interactable still takes the presses that land on it, and does nothing
// with them. (`targetGraphic` names the graphic the dump reports.)
class UiButton : public Component {
public:
    static constexpr int NO_ARGUMENT = INT_MIN;
    // The size of a pressed button, of its own.
    static constexpr float PRESSED_SCALE = 0.95f;

    std::string operation;
    int argument = NO_ARGUMENT;
    Color32 normalColor{255, 255, 255, 255};
    Color32 pressedColor{200, 200, 200, 255};
    Color32 disabledColor{200, 200, 200, 128};

    const char* typeName() const override { return "UiButton"; }
    void describe(Fields& fields) override;
    void awake() override;
    void onDisable() override { pressed_ = false; }

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    bool hasArgument() const { return argument != NO_ARGUMENT; }
    bool pressed() const { return pressed_; }

    // The graphic the tint applies to; null when there is none.
    UiGraphic* targetGraphic() const;
    void setTargetGraphic(UiGraphic* graphic);
    // The tint for the button's state; `groupInteractable` is false inside a
    // part of the UI that takes no input (a closing view).
    Color32 tint(bool groupInteractable = true) const;

    // Calls the bound operation, as a release inside the button does. False
    // (and nothing happens) when the button is hidden or not interactable.
    bool click();

    // For the event system: the finger is down on the button (and inside it).
    void setPressed(bool pressed) { pressed_ = pressed && interactable_; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    UiGraphic* targetFromContent_ = nullptr;
    WeakRef<UiGraphic> target_;
};

}  // namespace Engine
