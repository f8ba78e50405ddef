#pragma once

#include "game/visuals/CharacterPose.h"
#include "game/visuals/CharacterState.h"

#include <cstdint>

namespace Skyling::Visuals {

// The procedural animation of the characters: a pose for a state and the
// seconds spent in it. Pure functions, so that the look can be tested.
class CharacterMotion {
public:
    // What differs between characters.
    struct Style {
        int danceStyle = 0;             // 0 hop and wave, 1 side steps, 2 jumping jacks
        float accessorySwing = 20.0f;   // degrees about x that blow the accessory backwards
        float cameraYaw = 180.0f;       // dance: the turn about y that faces the camera
        float bodyPivotHeight = 0.9f;   // tumbling turns about this height
        float lieHeight = 0.18f;        // lying on its back, the rig is lifted this much
        float lieAccessoryTurn = 0.0f;  // lying on its back, the accessory turns this much about x
    };

    static constexpr float RUN_CYCLES_PER_SECOND = 2.3f;
    // A death on the ground lies flat after this long.
    static constexpr float DEAD_GROUND_FALL_SECONDS = 0.45f;

    // The state for an animator's current state hash; 0 or an unknown name is idle.
    static CharacterState stateFor(int32_t animatorStateHash);
    static CharacterPose pose(CharacterState state, float seconds, const Style& style);

private:
    static CharacterPose idle(float t);
    static CharacterPose run(float t, const Style& style);
    static CharacterPose fall(float t, const Style& style);
    static CharacterPose dance(float t, const Style& style);
    static CharacterPose deadGround(float t, const Style& style);
    static CharacterPose deadAir(float t, const Style& style);
};

}  // namespace Skyling::Visuals
