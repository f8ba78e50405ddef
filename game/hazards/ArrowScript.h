#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace Skyling::PlayerBalloons {
class BalloonScript;
class PlayerBalloonsManagerScript;
}  // namespace Skyling::PlayerBalloons

// Homes on one balloon and pops it on arrival. If the balloon is gone first,
// it flies on to where the balloon was last seen and vanishes there.
class ArrowScript : public Engine::Behaviour {
public:
    Engine::WeakRef<Skyling::PlayerBalloons::BalloonScript> targetBalloon;
    Skyling::PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager = nullptr;
    glm::vec3 lastTargetPosition{0.0f};

    void fireArrow(Skyling::PlayerBalloons::BalloonScript* targetBalloon,
                   Skyling::PlayerBalloons::PlayerBalloonsManagerScript* balloonsManager);
    void updatePostion();
    void update() override;

private:
    bool fired_ = false;  // nothing to chase before fireArrow
};
