#pragma once

#include "engine/scene/Behaviour.h"

// A spiked cylinder sweeping across the path while it spins.
class CylinderSpikesScript : public Engine::Behaviour {
public:
    static constexpr float SPEED = 5.0f;
    static constexpr float DISTANCE_VARIATION = 2.8f;

    Engine::Node* movingSpkies = nullptr;
    float distance = 0.0f;
    bool switchFlag = false;

    void describe(Engine::Fields& fields) override;
    void update() override;
};
