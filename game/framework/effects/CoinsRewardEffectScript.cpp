/*
 * Carries one coin burst from start to completion. awake moves the pointer set from content into a
 * weak reference; startCoinsRewardEffect aims the pull, sets the burst and plays; update then
 * pulls the particles and polls the system until it is no longer alive. The playing flag links
 * start and update, so the callback is called from update, at most once per start.
 */
#include "game/framework/effects/CoinsRewardEffectScript.h"

#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "game/framework/effects/CoinsRewardEffectCallback.h"
#include "game/framework/effects/ParticleToTarget.h"

#include <algorithm>

namespace GameFramework::Effects {

CoinsRewardEffectScript::CoinsRewardEffectScript() = default;
CoinsRewardEffectScript::~CoinsRewardEffectScript() = default;

void CoinsRewardEffectScript::describe(Engine::Fields& fields) {
    fields.component("coinsRewardParticleSystem", coinsRewardParticleSystem);
}

Engine::ParticleSystem* CoinsRewardEffectScript::particleSystem() const {
    return coinsRewardParticleSystem_.get();
}

void CoinsRewardEffectScript::awake() {
    if (coinsRewardParticleSystem) coinsRewardParticleSystem_ = coinsRewardParticleSystem;
    // Dropped after the hand-over, so later code goes through the weak reference only.
    coinsRewardParticleSystem = nullptr;
}

void CoinsRewardEffectScript::startCoinsRewardEffect(glm::vec3 particlesTarget, int numberOfCoins,
                                                     CoinsRewardEffectCallback* callback) {
    coinsRewardEffectCallback = callback;
    Engine::ParticleSystem* system = coinsRewardParticleSystem_.get();
    if (!system) {
        // Nothing can fly: the effect is over as soon as it is looked at.
        Engine::Log::error("CoinsRewardEffectScript on \"" + node()->name() +
                           "\": coinsRewardParticleSystem is not set; no coins are shown");
    } else {
        // Built on the first start and reused; later starts only change the target.
        if (!particleToTarget) particleToTarget = std::make_unique<ParticleToTarget>(system);
        particleToTarget->setParticlesTarget(particlesTarget);
        // A negative count becomes 0, so -3 asks for an empty burst.
        system->setBurst(0, 0.0f, std::max(numberOfCoins, 0));
        system->play();
    }
    // Set even without a system, so the next update still reaches the callback.
    coinsRewardParticleSystemPlaying = true;
}

void CoinsRewardEffectScript::forgetCallback(const CoinsRewardEffectCallback* callback) {
    // The comparison keeps an old listener from clearing one set by a later start.
    if (coinsRewardEffectCallback == callback) coinsRewardEffectCallback = nullptr;
}

void CoinsRewardEffectScript::update() {
    if (particleToTarget) particleToTarget->UpdateParticles();
    if (!coinsRewardParticleSystemPlaying) return;
    const Engine::ParticleSystem* system = coinsRewardParticleSystem_.get();
    if (system && system->isAlive()) return;
    // Cleared before the call, so a callback that starts the effect again keeps the new flag.
    coinsRewardParticleSystemPlaying = false;
    if (coinsRewardEffectCallback) coinsRewardEffectCallback->onCoinsRewardEffectComplete();
}

}  // namespace GameFramework::Effects
