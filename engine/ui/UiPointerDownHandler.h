#pragma once

#include "engine/ui/UiPointerEvent.h"

namespace Engine {

// Implemented by a behaviour whose node's rectangle is an area of its own (a
// view): a press inside it that no button nearer to the pressed element
// takes is delivered here, when the finger goes down.
class UiPointerDownHandler {
public:
    virtual ~UiPointerDownHandler() = default;
    virtual void onPointerDown(const UiPointerEvent& event) = 0;
};

}  // namespace Engine
