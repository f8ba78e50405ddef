#pragma once

#include "engine/platform/Screen.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class RectTransform;
}

namespace Skyling::Views {

// Fits its panel into the screen's safe area (clear of notches and rounded
// corners) by anchoring it to the safe area's share of the screen; checked
// every frame, applied only when the safe area changes. The panel should
// fill its parent otherwise (no size beyond the anchors, no offset).
class SafeAreaScript final : public Engine::Behaviour {
public:
    Engine::RectTransform* Panel = nullptr;
    Engine::Screen::Rect LastSafeArea{};

    const char* typeName() const override { return "SafeAreaScript"; }
    void awake() override;
    void update() override;

    void Refresh();
    Engine::Screen::Rect GetSafeArea() const;
    void ApplySafeArea(const Engine::Screen::Rect& r);
};

}  // namespace Skyling::Views
