#pragma once

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

// One frame of a scene built by a test, in the runtime's own order, without
// input or a scene load.
inline void stepScene(Engine::Scene& s) {
    Engine::Time::advance();
    Engine::Runtime::stepScene(s);
}
