#pragma once

#include <glm/glm.hpp>

namespace Skyling::Visuals {

// Offsets a rig lays over the rest pose of a character's pivots: positions in
// the pivot's parent space, turns as Euler degrees in the pivot's own axes.
// The limb pivots sit at the joint; legs and the free arm hang down from it,
// the balloon arm (armL) points up from the shoulder.
struct CharacterPose {
    glm::vec3 rigOffset{0.0f};  // the whole figure
    glm::vec3 rigTurn{0.0f};
    float rigPivotHeight = 0.0f;  // the figure turns about this point above the feet
    glm::vec3 hipsOffset{0.0f};
    glm::vec3 hipsTurn{0.0f};
    glm::vec3 headTurn{0.0f};
    glm::vec3 armLTurn{0.0f};
    glm::vec3 armRTurn{0.0f};
    glm::vec3 legLTurn{0.0f};
    glm::vec3 legRTurn{0.0f};
    float shinLBend = 0.0f;  // knee flex, degrees about x (the shin swings back)
    float shinRBend = 0.0f;
    glm::vec3 accessoryTurn{0.0f};

    // The rig's offset with its turn taken about the pivot height.
    glm::vec3 rigTranslation() const;

    // Moves every value the fraction `t` (0..1) of the way to `target`.
    void blendToward(const CharacterPose& target, float t);
};

}  // namespace Skyling::Visuals
