#pragma once

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

// One frame of a scene built by a test, in the runtime's order, without
// input or physics.
inline void stepScene(Engine::Scene& s) {
    Engine::Time::advance();
    s.runStarts();
    s.runUpdates();
    s.runDelayedActions(Engine::Time::time());
    s.runLateUpdates();
    s.flushDestroyed();
}
