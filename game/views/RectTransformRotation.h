#pragma once

#include "engine/scene/Behaviour.h"

namespace Skyling::Views {

// Keeps a UI element spinning about its back axis.
class RectTransformRotation final : public Engine::Behaviour {
public:
    float speed = 50.0f;  // degrees per second

    const char* typeName() const override { return "RectTransformRotation"; }
    void describe(Engine::Fields& fields) override;
    void update() override;
};

}  // namespace Skyling::Views
