#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace Engine {

class Collider;
class Gizmos;

// A component with per-frame calls. Over its life it gets, in order:
// awake (fields set), start before its first update, update every frame,
// trigger-enter calls, pause/resume calls, onDestroy.
class Behaviour : public Component {
public:
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // Immediate-mode drawing pass (debug console, overlays).
    virtual void onGui() {}
    // Preview shapes for the level preview (active or not, started or not).
    virtual void onDrawGizmos(Gizmos&) const {}

    // "After N seconds of game time, do this", hosted by this behaviour: it
    // ends unrun when the host is destroyed or deactivated, or the scene ends.
    void after(double seconds, std::function<void()> action);
    size_t pendingDelayedActions() const;

    uint32_t deactivationEpoch() const { return deactivationEpoch_; }

    // Behaviours run in ascending order of this value, in creation order
    // within one value.
    virtual int executionOrder() const { return 0; }

private:
    friend class Scene;
    bool started_ = false;
    uint32_t deactivationEpoch_ = 0;
};

}  // namespace Engine
