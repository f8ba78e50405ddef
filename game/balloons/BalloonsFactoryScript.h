/*
 * Component that callers use without a null check, since creation either returns a balloon or
 * throws.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"

#include <glm/glm.hpp>

namespace Skyling::PlayerBalloons {
class BalloonScript;
}

// Makes balloons of random colours from the five templates.
class BalloonsFactoryScript : public Engine::Behaviour {
public:
    // Exposed by name through describe(). All five need a value, since the draw can land on each
    // of them.
    Engine::TemplateRef redBalloonTemplate, blueBalloonTemplate, greenBalloonTemplate, yellowBalloonTemplate,
        purpleBalloonTemplate;

    void describe(Engine::Fields& fields) override;
    Skyling::PlayerBalloons::BalloonScript* createRandomBalloon(Engine::Node* parent,
                                                                const glm::vec3& localPosition);
};
