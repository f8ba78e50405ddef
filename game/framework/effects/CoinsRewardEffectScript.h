#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Engine {
class ParticleSystem;
}

namespace GameFramework::Effects {

class CoinsRewardEffectCallback;
class ParticleToTarget;

// The root behaviour of the coins effect: plays one burst of coins and pulls
// them into a target; tells its callback in the first frame in which the
// particle system is no longer alive.
class CoinsRewardEffectScript final : public Engine::Behaviour {
public:
    CoinsRewardEffectScript();
    ~CoinsRewardEffectScript() override;

    const char* typeName() const override { return "CoinsRewardEffectScript"; }
    void describe(Engine::Fields& fields) override;
    void awake() override;
    void update() override;
    // After the particle systems, so the end is seen in the very frame in
    // which the last coin dies, and the pull acts on this frame's positions.
    int executionOrder() const override { return 10; }

    // Emits exactly numberOfCoins at once and plays. The callback is not
    // owned; it must outlive the effect or call forgetCallback first.
    void startCoinsRewardEffect(glm::vec3 particlesTarget, int numberOfCoins,
                                CoinsRewardEffectCallback* coinsRewardEffectCallback);
    void forgetCallback(const CoinsRewardEffectCallback* callback);

    Engine::ParticleSystem* particleSystem() const;
    bool playing() const { return coinsRewardParticleSystemPlaying; }
    const ParticleToTarget* pull() const { return particleToTarget.get(); }

private:
    Engine::ParticleSystem* coinsRewardParticleSystem = nullptr;  // from content, until awake
    Engine::WeakRef<Engine::ParticleSystem> coinsRewardParticleSystem_;
    std::unique_ptr<ParticleToTarget> particleToTarget;
    bool coinsRewardParticleSystemPlaying = false;
    CoinsRewardEffectCallback* coinsRewardEffectCallback = nullptr;
};

}  // namespace GameFramework::Effects
