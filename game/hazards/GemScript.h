#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine

// A spinning gem that bursts when collected.
class GemScript : public Engine::Behaviour {
public:
    Engine::ParticleSystem* explodeParticleSystem = nullptr;
    Engine::Animator* explodeAnimator = nullptr;
    Engine::Node* gem = nullptr;  // the visible part: the first child

    void describe(Engine::Fields& fields) override;
    void awake() override;
    void update() override;
    void collectGem();
    void destoryDelayed(float seconds);
};
