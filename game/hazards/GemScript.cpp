/*
 * Spins the gem's visible child and, once collected, plays its effects before the whole node is
 * destroyed.
 */
#include "game/hazards/GemScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/core/GameConstants.h"

namespace {
constexpr float SPIN_DEGREES_PER_SECOND = 150.0f;
}

void GemScript::describe(Engine::Fields& fields) {
    fields.component("explodeParticleSystem", explodeParticleSystem);
    fields.component("explodeAnimator", explodeAnimator);
}

void GemScript::awake() {
    // The visible part has to be the first child; without children the spin is skipped and
    // collecting still works.
    gem = node()->childCount() > 0 ? node()->child(0) : nullptr;
}

void GemScript::update() {
    if (gem)
        gem->rotate(glm::vec3(0.0f, 1.0f, 0.0f), SPIN_DEGREES_PER_SECOND * Engine::Time::deltaTime(),
                    Engine::Space::Self);
}

void GemScript::collectGem() {
    if (explodeParticleSystem) explodeParticleSystem->play();
    if (explodeAnimator) explodeAnimator->setTrigger(GameConstants::GEM_COLLECT_ANIMATION_PARAM_NAME);
    // The node must outlast the animation, as destroying it at once would cut the effects off.
    destoryDelayed(GameConstants::GEM_COLLECT_ANIMATION_LENGTH);
}

void GemScript::destoryDelayed(float seconds) {
    // Only this is captured, so scene() and node() are read when the delay ends.
    after(seconds, [this] { scene()->destroy(node()); });
}
