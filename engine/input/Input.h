#pragma once

#include "engine/input/Touch.h"

namespace Engine {

// Touch state as a phone reports it. Runners feed finger events as they
// arrive; beginFrame(), once per fixed step before behaviours run, turns what
// was fed since the last step into this step's touches. Fixed capacity: no
// allocation, however long the run.
//
// Phases: Began in the step the finger went down, Moved when its position
// changed since the last step, Stationary otherwise, Ended / Canceled in the
// step it was lifted; the step after, it is gone. Every finger shows Began in
// one step and its end in a later one, even when both were fed between two
// steps. Touches keep the order in which their fingers went down.
class Input {
public:
    static constexpr int MAX_TOUCHES = 10;
    // Events fed between two steps; consecutive moves of a finger are merged.
    static constexpr int MAX_PENDING_EVENTS = 64;

    static int touchCount();
    // index in [0, touchCount()).
    static Touch getTouch(int index);

    // --- feeding, by the runners ---------------------------------------------
    static void fingerDown(int fingerId, float x, float y);
    static void fingerMove(int fingerId, float x, float y);
    static void fingerUp(int fingerId, float x, float y);
    static void fingerCancel(int fingerId);

    static void beginFrame();
    // No touches, nothing pending.
    static void reset();
};

}  // namespace Engine
