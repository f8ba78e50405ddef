/*
 * Draws one of five balloon templates at random, instantiates it under a given parent and returns
 * its BalloonScript. describe() ties each template to a field name, and the same names reappear in
 * the error texts. The result is never null: an unset template or one without the component throws
 * std::logic_error instead.
 */
#include "game/balloons/BalloonsFactoryScript.h"

#include "engine/content/Instantiator.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "game/balloons/BalloonScript.h"

#include <array>
#include <stdexcept>
#include <string>

void BalloonsFactoryScript::describe(Engine::Fields& fields) {
    fields.field("redBalloonTemplate", redBalloonTemplate);
    fields.field("blueBalloonTemplate", blueBalloonTemplate);
    fields.field("greenBalloonTemplate", greenBalloonTemplate);
    fields.field("yellowBalloonTemplate", yellowBalloonTemplate);
    fields.field("purpleBalloonTemplate", purpleBalloonTemplate);
}

Skyling::PlayerBalloons::BalloonScript* BalloonsFactoryScript::createRandomBalloon(
    Engine::Node* parent, const glm::vec3& localPosition) {
    // Same order as the templates array below, because one index reads both; a mismatch would make
    // an error name the wrong field.
    static constexpr std::array<const char*, 5> FIELD_NAMES = {
        "redBalloonTemplate", "blueBalloonTemplate", "greenBalloonTemplate", "yellowBalloonTemplate",
        "purpleBalloonTemplate"};
    const std::array<const Engine::TemplateRef*, 5> templates = {
        &redBalloonTemplate, &blueBalloonTemplate, &greenBalloonTemplate, &yellowBalloonTemplate,
        &purpleBalloonTemplate};

    // With five templates the call is range(0, 5), and k must come back as 0 to 4 to index both
    // arrays.
    const int k = Engine::Random::range(0, static_cast<int>(templates.size()));
    const Engine::TemplateRef& chosen = *templates[static_cast<size_t>(k)];
    if (!chosen)
        throw std::logic_error("BalloonsFactoryScript on node '" + node()->name() +
                               "': " + FIELD_NAMES[static_cast<size_t>(k)] + " is not set");

    Engine::Node* balloonNode = Engine::instantiate(chosen, parent);
    // Relative to parent, so a zero vector puts the balloon exactly on its slot.
    balloonNode->setLocalPosition(localPosition);
    auto* balloon = balloonNode->getComponent<Skyling::PlayerBalloons::BalloonScript>();
    if (!balloon)
        throw std::logic_error("BalloonsFactoryScript on node '" + node()->name() + "': template '" +
                               chosen.name + "' (" + FIELD_NAMES[static_cast<size_t>(k)] +
                               ") has no BalloonScript on its root");
    return balloon;
}
