/*
 * Hands delayed actions to the host's scene with an absolute due time: after(2) called at time 10
 * is due at 12.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <cassert>

namespace Engine {

void Behaviour::after(double seconds, std::function<void()> action) {
    assert(scene() && "a delayed action needs a host in a scene");
    scene()->delayedActions().add(*this, Time::time() + seconds, std::move(action));
}

size_t Behaviour::pendingDelayedActions() const {
    return scene() ? scene()->delayedActions().pendingFor(*this) : 0;
}

}  // namespace Engine
