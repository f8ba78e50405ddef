/*
 * Declares a row that is filled once from lane flags and can later take one balloon.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"
#include "game/hazards/FanLineConfig.h"

#include <glm/glm.hpp>

namespace Skyling::PlayerBalloons {
class PlayerBalloonsManagerScript;
}

// One row of fans; the first touch sucks one balloon away.
class FansLineScript : public Engine::Behaviour {
public:
    Engine::TemplateRef fanTemplate;
    // Goes true on the first activation, and the row's own code does not set it back.
    bool activated = false;

    void describe(Engine::Fields& fields) override;
    // Adds fans without removing earlier ones, so a second call would double them.
    void createFans(const FanLineConfig& fanLineConfig);
    void createFan(const glm::vec3& localPosition, const Engine::TemplateRef& fanTemplate,
                   Engine::Node* parent);
    void activateEnemy(Skyling::PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager);
};
