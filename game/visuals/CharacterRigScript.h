#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Behaviour.h"
#include "game/visuals/CharacterMotion.h"
#include "game/visuals/CharacterPose.h"
#include "game/visuals/CharacterState.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>

namespace Engine {
class Animator;
}

namespace Skyling::Visuals {

// Poses a character model's limb pivots every frame from its animator's
// current state and the time spent in it (CharacterMotion). The pivots'
// authored transforms are the rest pose; the pose is laid over them and
// blended, so a change of state never jumps. Missing pivots are skipped.
class CharacterRigScript : public Engine::Behaviour {
public:
    Engine::Animator* animator = nullptr;  // default: the one on this node
    Engine::Node* rig = nullptr;           // the whole figure, origin at the feet
    Engine::Node* hips = nullptr;          // upper body: torso, head, arms
    Engine::Node* head = nullptr;
    Engine::Node* armL = nullptr;  // the balloon arm, raised, parent of "hand.L"
    Engine::Node* armR = nullptr;
    Engine::Node* legL = nullptr;
    Engine::Node* legR = nullptr;
    Engine::Node* shinL = nullptr;
    Engine::Node* shinR = nullptr;
    Engine::Node* accessory = nullptr;  // something that sways: a cape, ears, a plume
    int danceStyle = 0;
    float accessorySwing = 20.0f;   // degrees about x that blow the accessory backwards
    float lieHeight = 0.18f;        // lying on its back, how far its back reaches behind the feet
    float lieAccessoryTurn = 0.0f;  // lying on its back, the accessory's turn about x (off the ground)
    std::string startTrigger;       // fired at start (a gallery or shop pose); none when empty

    // How fast a pose follows its state: the fraction per second is 1 - e^(-rate).
    static constexpr float BLEND_RATE = 14.0f;
    static constexpr float DEATH_BLEND_RATE = 30.0f;

    const char* typeName() const override { return "CharacterRigScript"; }
    void describe(Engine::Fields& fields) override;
    void awake() override;
    void start() override;
    void update() override;

    CharacterState state() const { return state_; }
    const CharacterPose& pose() const { return pose_; }

private:
    struct Joint {
        Engine::WeakRef<Engine::Node> node;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    enum JointIndex { RIG, HIPS, HEAD, ARM_L, ARM_R, LEG_L, LEG_R, SHIN_L, SHIN_R, ACCESSORY, JOINT_COUNT };

    float cameraYaw() const;
    void apply();
    static void place(const Joint& joint, const glm::vec3& offset, const glm::vec3& turnDegrees);

    std::array<Joint, JOINT_COUNT> joints_{};
    Engine::WeakRef<Engine::Animator> animator_;
    CharacterMotion::Style style_;
    CharacterPose pose_;
    CharacterState state_ = CharacterState::Idle;
    float idleSeconds_ = 0.0f;
    bool posed_ = false;
};

}  // namespace Skyling::Visuals
