/*
 * Bends the late flight of a system's particles toward one world point. UpdateParticles reads the
 * live particles into the buffer, rewrites the positions of those near the end of their lives and
 * hands the same number back, so the system sees no change before the final setParticles.
 */
#include "game/framework/effects/ParticleToTarget.h"

#include "engine/scene/Node.h"

namespace GameFramework::Effects {

ParticleToTarget::ParticleToTarget(Engine::ParticleSystem* coinsRewardParticleSystem)
    : coinsRewardParticleSystem(coinsRewardParticleSystem),
      particlesBuffer(static_cast<size_t>(PARTICLES_BUFFER_SIZE)) {}

void ParticleToTarget::setParticlesTarget(glm::vec3 target) {
    particlesTarget = target;
}

void ParticleToTarget::UpdateParticles() {
    Engine::ParticleSystem* system = coinsRewardParticleSystem.get();
    if (!system) return;
    const int count = system->getParticles(particlesBuffer.data(), PARTICLES_BUFFER_SIZE);
    if (count == 0) return;

    // Particles of a local system live in its node's space; the pull is worked
    // out in world space.
    const Engine::Node* node = system->node();
    const bool local = system->simulationSpace == Engine::ParticleSystem::SimulationSpace::Local && node;
    // Identity matrices let other systems pass through the same arithmetic unchanged.
    const glm::mat4 toWorld = local ? node->localToWorldMatrix() : glm::mat4(1.0f);
    const glm::mat4 toLocal = local ? node->worldToLocalMatrix() : glm::mat4(1.0f);
    for (int i = 0; i < count; ++i) {
        Engine::ParticleSystem::Particle& particle = particlesBuffer[static_cast<size_t>(i)];
        const float remaining = particle.remainingLifetime;
        const float start = particle.startLifetime;
        // The negated test also skips a NaN lifetime, and it keeps zero out of the divisions
        // below.
        if (!(start > 0.0f)) continue;
        // With a start life of 2, pulling begins below 0.6 remaining; at 0.3 remaining k is 0.5.
        if (remaining / start * 100.0f >= ANIMATE_PERCENT) continue;
        // Falls from 1 to 0 over the last ANIMATE_PERCENT of the life.
        const float k = remaining / (start * ANIMATE_PERCENT / 100.0f);
        const glm::vec3 world(toWorld * glm::vec4(particle.position, 1.0f));
        // Scales the current distance, not the original one: at k = 0.5 a distance of 10 becomes
        // 5.
        const glm::vec3 pulled = particlesTarget - (particlesTarget - world) * k;
        particle.position = glm::vec3(toLocal * glm::vec4(pulled, 1.0f));
    }
    system->setParticles(particlesBuffer.data(), count);
}

}  // namespace GameFramework::Effects
