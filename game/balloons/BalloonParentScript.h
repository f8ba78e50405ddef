#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Behaviour.h"
#include "game/balloons/BalloonParentStatus.h"

#include <glm/glm.hpp>

namespace Skyling::PlayerBalloons {

class BalloonScript;

// One slot of the cluster. A slot and its balloon refer to each other; the
// balloon may be destroyed first, so the slot holds it weakly.
class BalloonParentScript : public Engine::Behaviour {
public:
    glm::vec3 calculatedPosition{0.0f};
    BalloonParentStatus status = BalloonParentStatus::Empty;
    Engine::WeakRef<BalloonScript> balloonScript;
};

}  // namespace Skyling::PlayerBalloons
