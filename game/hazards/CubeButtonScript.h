#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
}
namespace Skyling::PlayerBalloons {
class PlayerBalloonsManagerScript;
}
class CubesEnemyScript;

// The floor button of one lane; the first one pressed fires its wall.
class CubeButtonScript : public Engine::Behaviour {
public:
    Engine::Animator* pushButtonAnimator = nullptr;
    CubesEnemyScript* cubesEnemyScript = nullptr;
    int lineNumber = 0;

    void describe(Engine::Fields& fields) override;
    void activateEnemy(Skyling::PlayerBalloons::PlayerBalloonsManagerScript* playerBalloonsManager);
    void playPushAnimation();
};
