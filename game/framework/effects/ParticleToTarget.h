#pragma once

#include "engine/core/WeakRef.h"
#include "engine/effects/ParticleSystem.h"

#include <glm/vec3.hpp>

#include <vector>

namespace GameFramework::Effects {

// Pulls the particles of a system into a world point over the last part of
// their lives: a particle moves freely for the first 70 % of its life, then
// converges on the target, reaching it as it dies. The work buffer is taken
// once, at construction, so a frame allocates nothing.
class ParticleToTarget {
public:
    // Share of a particle's life, in percent, during which it is pulled.
    static constexpr float ANIMATE_PERCENT = 30.0f;
    // Particles moved per frame at most.
    static constexpr int PARTICLES_BUFFER_SIZE = 1000;

    explicit ParticleToTarget(Engine::ParticleSystem* coinsRewardParticleSystem);

    void setParticlesTarget(glm::vec3 particlesTarget);
    glm::vec3 particlesTargetWorldPosition() const { return particlesTarget; }

    // One frame's pull of every live particle (up to the buffer's size).
    void UpdateParticles();

private:
    Engine::WeakRef<Engine::ParticleSystem> coinsRewardParticleSystem;
    glm::vec3 particlesTarget{0.0f};  // world position
    std::vector<Engine::ParticleSystem::Particle> particlesBuffer;
};

}  // namespace GameFramework::Effects
