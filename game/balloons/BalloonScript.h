/*
 * Declares the balloon component and the state it carries between frames. The sway and the flight
 * each have a flag and their own values, which update() reads while that flag is set.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/balloons/BalloonStatus.h"

#include <glm/glm.hpp>

namespace Engine {
class Animator;
class LineRenderer;
class ParticleSystem;
}  // namespace Engine
namespace Skyling::PlayerNS {
class PlayerCollisionCallback;
}

namespace Skyling::PlayerBalloons {

class BalloonParentScript;

// One coloured balloon: string, sway in its slot, pop effect, fly-away, and
// its own spike contacts.
class BalloonScript : public Engine::Behaviour {
public:
    // editor-set
    Engine::LineRenderer* balloonLineRenderer = nullptr;
    // Both effects are optional: playPopAnimations() skips whichever is null.
    Engine::ParticleSystem* explodeParticleSystem = nullptr;
    Engine::Animator* explodeAnimator = nullptr;

    BalloonStatus status = BalloonStatus::Initial;
    BalloonParentScript* parentScript = nullptr;  // slots live as long as the scene
    // Greatest sideways distance of the sway, in the parent's units.
    float delta = 0.0f;
    // Radians per second fed to the sine, not a speed of travel.
    float speed = 0.0f;
    // Centre of the sway, in local space, unlike flyAwayPosition, which is in world space.
    glm::vec3 startPosition{0.0f};
    bool oscilate = false;
    PlayerNS::PlayerCollisionCallback* playerCollisionCallback = nullptr;
    bool flyAwayFlag = false;
    // Set by the constructor and raised in each update of a flight; flyAway() does not reset it.
    float currentFlySpeed;
    glm::vec3 flyAwayPosition{0.0f};

    static constexpr float FLY_POSITION_ABOVE = 30.0f;

    BalloonScript();
    void describe(Engine::Fields& fields) override;
    void awake() override;
    void update() override;
    void onTriggerEnter(Engine::Collider& other) override;

    void drawLine(const glm::vec3& toPosition);
    void deleteLine();
    void startOscilate();
    void stopOscilate();
    void playPopAnimations();
    void flyAway();
    void destroyBalloon();
    void setPlayerCollisionCallback(PlayerNS::PlayerCollisionCallback* callback);
};

}  // namespace Skyling::PlayerBalloons
