#pragma once

#include "engine/scene/Behaviour.h"

class BalloonsFactoryScript;

// A straight line of balloons to pick up; fills itself when the scene starts.
class BalloonPlatformLineScript : public Engine::Behaviour {
public:
    static constexpr float BALLOON_DISTANCE = 1.2f;
    static constexpr float BALLOON_Y_OFFSET = 0.5f;

    int numberOfBalloons = 0;
    BalloonsFactoryScript* balloonsFactoryScript = nullptr;

    void describe(Engine::Fields& fields) override;
    void start() override;
    void onDrawGizmos(Engine::Gizmos& gizmos) const override;
};
