#pragma once

#include "engine/scene/Behaviour.h"

namespace Skyling::Views::ShopView {

// The shop's character preview: a platform that keeps turning, with the
// place the character model stands on.
class ShopPlatformScript final : public Engine::Behaviour {
public:
    static constexpr float DEFAULT_SPEED = 70.0f;  // degrees per second

    Engine::Node* rotatingPlatform = nullptr;  // the part that turns
    Engine::Node* itemParent = nullptr;        // where the character model is attached
    float currentAngle = 0.0f;                 // degrees turned in the current frame

    const char* typeName() const override { return "ShopPlatformScript"; }
    void describe(Engine::Fields& fields) override;
    void update() override;
};

}  // namespace Skyling::Views::ShopView
