#pragma once

#include "engine/scene/Behaviour.h"

// A spiked pallet turning in place.
class RotatingPalleteSpikesScript : public Engine::Behaviour {
public:
    Engine::Node* movingSpkies = nullptr;

    void describe(Engine::Fields& fields) override;
    void update() override;
};
