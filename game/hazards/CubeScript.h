#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
}

// One cube of a wall lane: shoots once, then vanishes.
class CubeScript : public Engine::Behaviour {
public:
    static constexpr float SHOOT_ANIMATIO_DURATION = 0.15f;

    Engine::Animator* animator = nullptr;

    void describe(Engine::Fields& fields) override;
    void shootThenSelfDestruct();
    void selfDestructDelayed(float seconds);
};
