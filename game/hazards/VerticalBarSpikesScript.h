#pragma once

#include "engine/scene/Behaviour.h"

// A spiked bar swinging like a pendulum about the path's axis.
class VerticalBarSpikesScript : public Engine::Behaviour {
public:
    static constexpr float SPEED = 40.0f;
    static constexpr float ANGLE_VARIATION = 20.0f;

    Engine::Node* verticalBarSpkies = nullptr;
    float angle = 0.0f;
    bool switchFlag = false;

    void describe(Engine::Fields& fields) override;
    void update() override;
};
