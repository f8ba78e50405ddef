#pragma once

#include <cstdint>

namespace Skyling::Visuals {

// What a character's body is doing, read from its animator's current state.
enum class CharacterState : uint8_t {
    Idle,  // before the first trigger, or a state the rig does not know
    Run,
    Fall,
    Dance,
    DeadGround,
    DeadAir,
};

}  // namespace Skyling::Visuals
