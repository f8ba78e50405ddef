/*
 * Declares a behaviour that turns one node, if set, on each update.
 */
#pragma once

#include "engine/scene/Behaviour.h"

// One spinning fan.
class FanScript : public Engine::Behaviour {
public:
    Engine::Node* blades = nullptr;

    void describe(Engine::Fields& fields) override;
    void update() override;
};
