/*
 * Computes body poses as plain arithmetic on time: sines for the cycles, eased ramps for the ways
 * in. stateFor turns an animator's state hash into a CharacterState, and pose picks the function
 * for that state. Each of those starts from a zeroed CharacterPose, so a value it does not set
 * means rest. Nothing is kept between calls; the caller supplies the clock and blends between
 * states.
 */
#include "game/visuals/CharacterMotion.h"

#include "engine/core/NameHash.h"
#include "game/core/GameConstants.h"

#include <algorithm>
#include <cmath>

namespace Skyling::Visuals {

namespace {

constexpr float TAU = 6.28318530718f;

// Built from parameter names but compared with state hashes, so an animator state has to share its
// parameter's name to be recognised.
constexpr int32_t RUN_HASH = Engine::nameHash(GameConstants::PLAYER_RUN_ANIMATION_PARAM_NAME);
constexpr int32_t FALL_HASH = Engine::nameHash(GameConstants::PLAYER_FALL_ANIMATION_PARAM_NAME);
constexpr int32_t DANCE_HASH = Engine::nameHash(GameConstants::PLAYER_DANCE_ANIMATION_PARAM_NAME);
constexpr int32_t DEAD_GROUND_HASH = Engine::nameHash(GameConstants::PLAYER_DEAD_GROUND_ANIMATION_PARAM_NAME);
constexpr int32_t DEAD_AIR_HASH = Engine::nameHash(GameConstants::PLAYER_DEAD_AIR_ANIMATION_PARAM_NAME);

// Eases from 0 to 1 with no slope at either end: 0.25 gives 0.156. The clamp holds the result at 1
// once the ramp is over.
float smoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CharacterState CharacterMotion::stateFor(int32_t hash) {
    if (hash == RUN_HASH) return CharacterState::Run;
    if (hash == FALL_HASH) return CharacterState::Fall;
    if (hash == DANCE_HASH) return CharacterState::Dance;
    if (hash == DEAD_GROUND_HASH) return CharacterState::DeadGround;
    if (hash == DEAD_AIR_HASH) return CharacterState::DeadAir;
    return CharacterState::Idle;
}

CharacterPose CharacterMotion::pose(CharacterState state, float seconds, const Style& style) {
    const float t = std::max(seconds, 0.0f);
    switch (state) {
        case CharacterState::Run:
            return run(t, style);
        case CharacterState::Fall:
            return fall(t, style);
        case CharacterState::Dance:
            return dance(t, style);
        case CharacterState::DeadGround:
            return deadGround(t, style);
        case CharacterState::DeadAir:
            return deadAir(t, style);
        case CharacterState::Idle:
            break;
    }
    return idle(t);
}

CharacterPose CharacterMotion::idle(float t) {
    CharacterPose p;
    // One breath takes about 2.9 seconds; the head's sideways look and the arm's swing have their
    // own rates and drift against it.
    const float breath = std::sin(t * TAU * 0.35f);
    p.hipsOffset.y = 0.006f * breath;
    p.hipsTurn.x = 1.2f * breath;
    p.headTurn = {-1.5f * breath, 8.0f * std::sin(t * 0.6f), 0.0f};
    p.armLTurn.z = 2.0f * breath;
    p.armRTurn = {4.0f * std::sin(t * 1.3f), 0.0f, 3.0f + 2.0f * breath};
    p.accessoryTurn.x = 4.0f * std::sin(t * 2.0f);
    return p;
}

CharacterPose CharacterMotion::run(float t, const Style& style) {
    CharacterPose p;
    const float phase = t * TAU * RUN_CYCLES_PER_SECOND;
    const float s = std::sin(phase);
    const float c = std::cos(phase);
    // Left thigh forward while s > 0; each knee folds most in its forward swing.
    p.legLTurn.x = -38.0f * s;
    p.legRTurn.x = 38.0f * s;
    // c is positive while s rises, so the left knee reaches 70 degrees as its thigh passes the
    // middle and stays at 10 on the way back.
    p.shinLBend = 10.0f + 60.0f * std::max(0.0f, c);
    p.shinRBend = 10.0f + 60.0f * std::max(0.0f, -c);
    // The free arm swings against its leg; the balloon arm only leans against
    // the body's lean and twist, so the hand (and the cluster) stays put.
    p.armRTurn = {-42.0f * s, 0.0f, 8.0f};
    // Dropping the sign gives two bobs per cycle, lowest as the legs pass each other.
    p.hipsOffset.y = 0.04f * std::abs(s);
    p.hipsTurn = {6.0f, 6.0f * s, 0.0f};
    p.armLTurn = {-6.0f + 2.0f * s, -6.0f * s, 0.0f};
    p.headTurn = {-4.0f, -5.0f * s, 0.0f};
    // With a swing of 20 this sways between 15 and 25 degrees, twice per cycle.
    p.accessoryTurn.x = style.accessorySwing * (1.0f + 0.25f * std::sin(2.0f * phase));
    return p;
}

CharacterPose CharacterMotion::fall(float t, const Style& style) {
    CharacterPose p;
    const float flutter = std::sin(t * 9.0f);
    // Legs together, knees drawn up; the free arm out for balance.
    p.legLTurn = {-38.0f, 0.0f, 3.0f};
    p.legRTurn = {-38.0f, 0.0f, -3.0f};
    // Opposite signs make the shins kick in turn: at flutter 1 the left bends 79 degrees, the
    // right 71.
    p.shinLBend = 75.0f + 4.0f * flutter;
    p.shinRBend = 75.0f - 4.0f * flutter;
    p.armRTurn = {-10.0f + 6.0f * std::sin(t * 5.0f), 0.0f, 78.0f + 6.0f * flutter};
    p.armLTurn = {0.0f, 0.0f, 2.0f * std::sin(t * 3.0f)};
    p.hipsTurn.x = -2.0f;
    p.headTurn = {10.0f, 6.0f * std::sin(t * 1.7f), 0.0f};
    p.accessoryTurn.x = style.accessorySwing * (2.4f + 0.3f * flutter);
    return p;
}

CharacterPose CharacterMotion::dance(float t, const Style& style) {
    CharacterPose p;
    // Turn to face the camera first, then keep dancing facing it.
    const float facing = smoothStep(t / 0.35f);
    // Half the turn is done at 0.175 seconds; from 0.35 on the yaw applies in full.
    p.rigTurn.y = style.cameraYaw * facing;
    const float beat = t * TAU * 2.2f;  // beats per second x tau
    const float s = std::sin(beat);
    // One hop per beat, starting and ending on the ground. The same sine with its sign kept takes
    // two beats, so the moves that use it alternate sides.
    const float hop = std::abs(std::sin(beat * 0.5f));
    switch (style.danceStyle) {
        case 1: {  // side steps with a wave at shoulder height
            p.rigOffset.x = 0.14f * std::sin(beat * 0.5f) * facing;
            p.rigTurn.z = 6.0f * std::sin(beat * 0.5f);
            // The max terms split one sine between the legs: the left lifts while s is positive,
            // the right while it is negative.
            p.shinLBend = 35.0f * std::max(0.0f, s);
            p.shinRBend = 35.0f * std::max(0.0f, -s);
            p.legLTurn.x = -18.0f * std::max(0.0f, s);
            p.legRTurn.x = -18.0f * std::max(0.0f, -s);
            p.armRTurn = {-20.0f, 0.0f, 100.0f + 35.0f * s};
            p.armLTurn.z = 10.0f * s;
            p.hipsTurn.y = 18.0f * s;
            p.headTurn.z = 8.0f * std::sin(beat * 0.5f);
            break;
        }
        case 2: {  // jumping jacks
            p.rigOffset.y = 0.18f * hop;
            p.legLTurn.z = -16.0f * hop;
            p.legRTurn.z = 16.0f * hop;
            p.armRTurn.z = 50.0f + 110.0f * hop;
            p.armLTurn.z = 14.0f * hop;
            p.headTurn.x = -6.0f * hop;
            break;
        }
        default: {  // hops, waving the free arm over the head
            p.rigOffset.y = 0.22f * hop;
            // Added to the yaw set above; a plain assignment would lose the turn to the camera.
            p.rigTurn.y += 10.0f * std::sin(beat * 0.5f) * facing;
            p.legLTurn.x = -20.0f * hop;
            p.legRTurn.x = -20.0f * hop;
            p.shinLBend = 40.0f * hop;
            p.shinRBend = 40.0f * hop;
            p.armRTurn = {0.0f, 0.0f, 150.0f + 25.0f * s};
            p.armLTurn.z = 12.0f * s;
            p.hipsTurn.z = 7.0f * std::sin(beat * 0.5f);
            p.headTurn.z = 10.0f * std::sin(beat * 0.5f);
            break;
        }
    }
    p.accessoryTurn.x = style.accessorySwing * 0.5f * hop;
    return p;
}

CharacterPose CharacterMotion::deadGround(float t, const Style& style) {
    CharacterPose p;
    // Topples backwards, gathering speed, then lies flat with a small bounce.
    const float k = std::min(t / DEAD_GROUND_FALL_SECONDS, 1.0f);
    const float after = std::max(t - DEAD_GROUND_FALL_SECONDS, 0.0f);
    // Zero at the moment of landing, so the fall runs into it without a step. It first peaks near
    // 4 degrees, and being positive it tips the body up from -90, not further down.
    const float bounce = 7.0f * std::exp(-after * 7.0f) * std::abs(std::sin(after * 18.0f));
    // Squaring k makes the fall accelerate: at 0.225 seconds, half the time, only 22.5 of the 90
    // degrees are done.
    p.rigTurn.x = -90.0f * k * k + bounce;
    p.rigOffset = {0.0f, style.lieHeight * k, -0.1f * k};
    // The limbs are fully spread at 0.3 seconds, before the body lands.
    const float spread = smoothStep(t / 0.3f);
    p.armLTurn.z = 55.0f * spread;
    p.armRTurn = {-20.0f * spread, 0.0f, 85.0f * spread};
    p.legLTurn = {-10.0f * spread, 0.0f, -12.0f * spread};
    p.legRTurn = {-4.0f * spread, 0.0f, 12.0f * spread};
    p.shinLBend = 15.0f * spread;
    p.shinRBend = 5.0f * spread;
    // Chin to the chest, so the head and what it wears rest on the ground, not in it.
    p.headTurn = {25.0f * spread, 15.0f * spread, 0.0f};
    p.accessoryTurn.x = style.lieAccessoryTurn * spread;
    return p;
}

CharacterPose CharacterMotion::deadAir(float t, const Style& style) {
    CharacterPose p;
    // Tumbles head over heels about the middle of the body, limbs spread and flailing.
    const float spread = smoothStep(t / 0.25f);
    const float flail = std::sin(t * 13.0f);
    // One turn takes 0.9 seconds. The angle must run on past -360 unwrapped: poses are blended as
    // plain numbers, so a jump back to 0 would show as a reverse spin.
    p.rigTurn = {-400.0f * t, 0.0f, 25.0f * std::sin(t * 3.0f)};
    p.rigPivotHeight = style.bodyPivotHeight;
    // flail is 0 at t = 0, so the terms not scaled by spread start from rest too.
    p.armLTurn = {10.0f * flail, 0.0f, 55.0f * spread};
    p.armRTurn = {-10.0f * flail, 0.0f, (110.0f + 15.0f * flail) * spread};
    p.legLTurn = {-15.0f * flail * spread, 0.0f, -32.0f * spread};
    p.legRTurn = {15.0f * flail * spread, 0.0f, 32.0f * spread};
    p.shinLBend = 25.0f * spread;
    p.shinRBend = 25.0f * spread;
    p.headTurn = {-20.0f * spread, 0.0f, 10.0f * flail};
    p.accessoryTurn.x = style.accessorySwing * 1.5f * (1.0f + 0.3f * flail);
    return p;
}

}  // namespace Skyling::Visuals
