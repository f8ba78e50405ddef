#pragma once

#include <cstdint>

namespace Engine {

// Weak reference to a collider of a PhysicsWorld: slot index plus the slot's
// generation, so a handle kept past removal resolves to nothing instead of to
// whatever reused the slot.
struct ColliderHandle {
    static constexpr std::uint32_t INVALID_INDEX = 0xFFFFFFFFu;

    std::uint32_t index = INVALID_INDEX;
    std::uint32_t generation = 0;

    bool isNull() const { return index == INVALID_INDEX; }
    friend bool operator==(const ColliderHandle&, const ColliderHandle&) = default;
};

}  // namespace Engine
