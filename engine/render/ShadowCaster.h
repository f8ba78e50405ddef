#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Casts a soft blob shadow straight down onto the walkable surface below.
class ShadowCaster final : public Component {
public:
    float radius = 0.5f;
    float strength = 0.45f;
    void describe(Fields& fields) override;
};

}  // namespace Engine
