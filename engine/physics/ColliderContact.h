#pragma once

#include "engine/physics/ColliderHandle.h"

namespace Engine {

// Two colliders that started touching in the last step; first.index < second.index.
struct ColliderContact {
    ColliderHandle first;
    ColliderHandle second;

    friend bool operator==(const ColliderContact&, const ColliderContact&) = default;
};

}  // namespace Engine
