/*
 * Drives a character's pivots from its animator. awake records the rest transforms and copies the
 * style values, and start may fire an opening trigger. Each update then reads the state, asks
 * CharacterMotion for a target, blends pose_ toward it and writes the result through apply.
 * Offsets are laid over the recorded rest, not the current transform, so they do not add up from
 * frame to frame.
 */
#include "game/visuals/CharacterRigScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Skyling::Visuals {

void CharacterRigScript::describe(Engine::Fields& fields) {
    fields.component("animator", animator);
    fields.field("rig", rig);
    fields.field("hips", hips);
    fields.field("head", head);
    fields.field("armL", armL);
    fields.field("armR", armR);
    fields.field("legL", legL);
    fields.field("legR", legR);
    fields.field("shinL", shinL);
    fields.field("shinR", shinR);
    fields.field("accessory", accessory);
    fields.field("danceStyle", danceStyle);
    fields.field("accessorySwing", accessorySwing);
    fields.field("lieHeight", lieHeight);
    fields.field("lieAccessoryTurn", lieAccessoryTurn);
    fields.field("startTrigger", startTrigger);
}

void CharacterRigScript::awake() {
    if (!animator) animator = getComponent<Engine::Animator>();
    animator_ = animator;
    // The order has to match JointIndex, which apply uses to look joints up.
    Engine::Node* const nodes[JOINT_COUNT] = {rig,  hips, head,  armL,  armR,
                                              legL, legR, shinL, shinR, accessory};
    for (int i = 0; i < JOINT_COUNT; ++i) {
        Joint& joint = joints_[static_cast<size_t>(i)];
        joint.node = nodes[i];
        if (!nodes[i]) continue;
        joint.restPosition = nodes[i]->localPosition();
        joint.restRotation = nodes[i]->localRotation();
    }
    // Copied once, so later changes to the public fields do not reach the style.
    style_.danceStyle = danceStyle;
    style_.accessorySwing = accessorySwing;
    style_.lieHeight = lieHeight;
    style_.lieAccessoryTurn = lieAccessoryTurn;
    // The tumble turns about the hips pivot's height; without hips the default of 0.9 stays.
    if (Engine::Node* h = hips) style_.bodyPivotHeight = h->localPosition().y;
}

void CharacterRigScript::start() {
    if (Engine::Animator* a = animator_.get(); a && !startTrigger.empty()) a->setTrigger(startTrigger);
}

float CharacterRigScript::cameraYaw() const {
    // The turn about the model's up axis that points its front (+z) at the main camera.
    const Engine::Camera* camera = Engine::Camera::main();
    const Engine::Node* parent = joints_[RIG].node ? joints_[RIG].node->parent() : nullptr;
    if (!camera || !camera->node() || !parent) return 180.0f;
    // Taken in the parent's space because the rig's turn is local. A camera straight along +x
    // gives 90 degrees.
    const glm::vec3 toCamera =
        glm::inverse(parent->rotation()) * (camera->node()->position() - parent->position());
    // A camera right above or below gives no direction to face.
    if (std::abs(toCamera.x) + std::abs(toCamera.z) < 1e-4f) return 0.0f;
    return glm::degrees(std::atan2(toCamera.x, toCamera.z));
}

void CharacterRigScript::update() {
    const Engine::Animator* a = animator_.get();
    const CharacterState state = a ? CharacterMotion::stateFor(a->currentStateHash()) : CharacterState::Idle;
    // Sampled only on entering the dance, so this must come before state_ is updated; a camera
    // that moves later is not followed.
    if (state != state_ && state == CharacterState::Dance) style_.cameraYaw = cameraYaw();
    state_ = state;
    const float dt = Engine::Time::deltaTime();
    idleSeconds_ += dt;
    // idleSeconds_ runs on in every state, so idle resumes mid-breath. In any other state a cannot
    // be null.
    const float seconds = state == CharacterState::Idle ? idleSeconds_ : a->stateTime();
    const CharacterPose target = CharacterMotion::pose(state, seconds, style_);
    // The first frame takes the target whole; blending would start from the bare rest pose.
    if (!posed_) {
        pose_ = target;
        posed_ = true;
    } else {
        const bool dead = state == CharacterState::DeadGround || state == CharacterState::DeadAir;
        // The exponential keeps the speed independent of the frame rate: at 60 frames per second a
        // step closes about 21 percent of the gap, or 39 when dead.
        pose_.blendToward(target, 1.0f - std::exp(-(dead ? DEATH_BLEND_RATE : BLEND_RATE) * dt));
    }
    apply();
}

void CharacterRigScript::place(const Joint& joint, const glm::vec3& offset, const glm::vec3& turnDegrees) {
    Engine::Node* n = joint.node.get();
    if (!n) return;
    n->setLocalPosition(joint.restPosition + offset);
    // With the rest rotation on the left, the turn is about the pivot's own axes, not its
    // parent's.
    n->setLocalRotation(joint.restRotation * Engine::eulerToQuat(turnDegrees));
}

void CharacterRigScript::apply() {
    const glm::vec3 none(0.0f);
    place(joints_[RIG], pose_.rigTranslation(), pose_.rigTurn);
    place(joints_[HIPS], pose_.hipsOffset, pose_.hipsTurn);
    place(joints_[HEAD], none, pose_.headTurn);
    place(joints_[ARM_L], none, pose_.armLTurn);
    place(joints_[ARM_R], none, pose_.armRTurn);
    place(joints_[LEG_L], none, pose_.legLTurn);
    place(joints_[LEG_R], none, pose_.legRTurn);
    place(joints_[SHIN_L], none, glm::vec3(pose_.shinLBend, 0.0f, 0.0f));
    place(joints_[SHIN_R], none, glm::vec3(pose_.shinRBend, 0.0f, 0.0f));
    place(joints_[ACCESSORY], none, pose_.accessoryTurn);
}

}  // namespace Skyling::Visuals
