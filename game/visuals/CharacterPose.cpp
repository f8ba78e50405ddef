/*
 * Works out the whole figure's translation and blends poses value by value.
 */
#include "game/visuals/CharacterPose.h"

#include "engine/scene/Node.h"

namespace Skyling::Visuals {

glm::vec3 CharacterPose::rigTranslation() const {
    const glm::vec3 pivot(0.0f, rigPivotHeight, 0.0f);
    // Turned 180 degrees about x with a height of 0.9, this adds 1.8 to y, so the pivot point
    // stays put.
    return rigOffset + pivot - Engine::eulerToQuat(rigTurn) * pivot;
}

void CharacterPose::blendToward(const CharacterPose& target, float t) {
    // Angles mix as plain numbers, not the shortest way round: halfway from 170 to -170 is 0.
    const auto mix = [t](auto& from, const auto& to) { from += (to - from) * t; };
    mix(rigOffset, target.rigOffset);
    mix(rigTurn, target.rigTurn);
    mix(rigPivotHeight, target.rigPivotHeight);
    mix(hipsOffset, target.hipsOffset);
    mix(hipsTurn, target.hipsTurn);
    mix(headTurn, target.headTurn);
    mix(armLTurn, target.armLTurn);
    mix(armRTurn, target.armRTurn);
    mix(legLTurn, target.legLTurn);
    mix(legRTurn, target.legRTurn);
    mix(shinLBend, target.shinLBend);
    mix(shinRBend, target.shinRBend);
    mix(accessoryTurn, target.accessoryTurn);
}

}  // namespace Skyling::Visuals
