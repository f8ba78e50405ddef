/*
 * Declares the component that holds the character templates and builds a chosen one on request.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/PlayerEnum.h"

// Makes character models, one template per character.
class CharacterFactoryScript : public Engine::Behaviour {
public:
    // Templates after the first may stay empty, since createCharacter() then falls back to
    // char1Template.
    Engine::TemplateRef char1Template, char2Template, char3Template, char4Template, char5Template,
        char6Template, char7Template, char8Template, char9Template;

    void describe(Engine::Fields& fields) override;
    Engine::Node* createCharacter(Skyling::Model::PlayerEnum playerEnum, Engine::Node* parent);
};
