/*
 * Puts characters into their animator states and measures the poses on the nodes of the rig. A
 * test calls start() to get a new character with one trigger set, steps the scene with frames(),
 * then reads joint turns, world positions or mesh bounds. Times are given as frame counts, at 60
 * to the second, so each limit belongs to a certain moment of an animation.
 */
#include "VisualsSceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerManagerScript.h"
#include "game/visuals/CharacterRigScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace VisualsTesting {
namespace {

using Skyling::PlayerNS::PlayerManagerScript;
using Skyling::Visuals::CharacterRigScript;
using Skyling::Visuals::CharacterState;

constexpr int FRAMES_PER_SECOND = 60;

// The dot product of two unit quaternions is the cosine of half the angle between them: 90 degrees
// apart gives 0.707, acos gives 45, doubled 90. abs() is needed because q and -q are the same
// turn, min() because rounding above 1 would make acos return NaN.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// The local turn of every pivot and the rig's place: what the eye sees of a pose.
struct Snapshot {
    std::array<glm::quat, 9> turns{};
    glm::vec3 rigPosition{0.0f};
};

// difference() compares turns by index, so the order of the pivots must be the same for each
// snapshot. The loop runs to the size of `turns`, so list and array must grow together.
Snapshot snapshot(const CharacterRigScript& r) {
    Snapshot s;
    const Engine::Node* pivots[] = {r.rig, r.hips, r.head, r.armL, r.armR, r.legL, r.legR, r.shinL, r.shinR};
    for (size_t i = 0; i < s.turns.size(); ++i) s.turns[i] = pivots[i]->localRotation();
    s.rigPosition = r.rig->localPosition();
    return s;
}

// Degrees of the pivot that differs most (a tenth of a unit of rig travel counts as ten degrees).
float difference(const Snapshot& a, const Snapshot& b) {
    // Travel is the starting value, so a pose that only lifts or shifts the rig still counts as
    // different.
    float most = glm::distance(a.rigPosition, b.rigPosition) * 100.0f;
    for (size_t i = 0; i < a.turns.size(); ++i) most = std::max(most, angleBetween(a.turns[i], b.turns[i]));
    return most;
}

class CharacterRig : public VisualsScene {
protected:
    // A fresh character in `trigger`'s state ("" leaves it idle).
    CharacterRigScript& start(const char* name, const char* trigger) {
        // Only one character is kept at a time, so a rig reference from an earlier start() must
        // not be used after the next call.
        if (character) scene->destroy(character);
        character = make(name);
        // The character runs one frame before its trigger is set, so each state is entered from
        // idle. The trigger itself takes effect in the frames the caller runs afterwards.
        frames(1);
        if (*trigger) character->getComponent<Engine::Animator>()->setTrigger(trigger);
        return *character->getComponent<CharacterRigScript>();
    }
    // Needs a character from start(), and a node of that name somewhere below it, as the result is
    // used unchecked.
    glm::vec3 hand() const { return PlayerManagerScript::findDeepChild(character, "hand.L")->position(); }

    Engine::Node* character = nullptr;
};

// Trigger names as start() takes them; the empty one stands for idle. Poses are stored in this
// order, so an index into them also names the state in a failure message.
const char* const STATES[] = {"", "run", "fall", "dance", "deadGround", "deadAir"};

TEST_F(CharacterRig, EachStateHasItsOwnPoseOnEveryCharacter) {
    for (const char* name : CHARACTERS) {
        std::vector<Snapshot> poses;
        for (const char* state : STATES) {
            CharacterRigScript& rig = start(name, state);
            // Multiplying first keeps the integer division exact: 360 / 10 is 36 frames, or 0.6 s,
            // while 6 / 10 alone would be 0.
            frames(FRAMES_PER_SECOND * 6 / 10);
            poses.push_back(snapshot(rig));
        }
        // Each pair is compared once: six states make 15 pairs per character.
        for (size_t i = 0; i < poses.size(); ++i)
            for (size_t j = i + 1; j < poses.size(); ++j)
                EXPECT_GT(difference(poses[i], poses[j]), 15.0f)
                    << name << ": \"" << STATES[i] << "\" and \"" << STATES[j] << "\" look alike";
    }
}

TEST_F(CharacterRig, RunAndFallMoveTheLimbsButHardlyTheBalloonHand) {
    for (const char* name : CHARACTERS) {
        for (const char* state : {"run", "fall"}) {
            SCOPED_TRACE(std::string(name) + " " + state);
            CharacterRigScript& rig = start(name, state);
            frames(15);  // blended in from idle
            std::vector<glm::vec3> hands;
            // The limits start the wrong way round, so the first measured angle replaces both.
            float legMin = 1e9f, legMax = -1e9f;
            for (int f = 0; f < 2 * FRAMES_PER_SECOND; ++f) {
                frames(1);
                hands.push_back(hand());
                const float leg = glm::degrees(glm::eulerAngles(rig.legL->localRotation()).x);
                legMin = std::min(legMin, leg);
                legMax = std::max(legMax, leg);
            }
            glm::vec3 mean(0.0f);
            for (const glm::vec3& h : hands) mean += h / static_cast<float>(hands.size());
            float farthest = 0.0f;
            // This is the distance from the average place, not the full travel: two hands that
            // each pass at 0.08 can still be almost 0.16 apart.
            for (const glm::vec3& h : hands) farthest = std::max(farthest, glm::distance(h, mean));
            EXPECT_LT(farthest, 0.08f) << "the cluster follows the hand every frame";
            EXPECT_LT(glm::distance(mean, glm::vec3(-0.3f, 1.75f, 0.0f)), 0.2f) << "the hand stays up";
            // Made a std::string because == on two char pointers would compare addresses, not
            // text.
            if (std::string(state) == "run")
                EXPECT_GT(legMax - legMin, 50.0f) << "the legs swing";
            else
                EXPECT_LT(legMax - legMin, 10.0f) << "the legs are held together";
        }
    }
}

TEST_F(CharacterRig, IdleBreathesGentlyBeforeTheFirstTrigger) {
    CharacterRigScript& rig = start("Char1", "");
    const Snapshot first = snapshot(rig);
    const glm::vec3 handAtStart = hand();
    float most = 0.0f, handMoved = 0.0f;
    for (int f = 0; f < 3 * FRAMES_PER_SECOND; ++f) {
        frames(1);
        // The largest change along the way is kept, since a breath that has come back to its start
        // would look like no movement at the end.
        most = std::max(most, difference(first, snapshot(rig)));
        handMoved = std::max(handMoved, glm::distance(hand(), handAtStart));
    }
    EXPECT_EQ(rig.state(), CharacterState::Idle);
    EXPECT_GT(most, 1.0f) << "alive, not frozen";
    EXPECT_LT(most, 15.0f) << "gently";
    EXPECT_LT(handMoved, 0.04f);
}

TEST_F(CharacterRig, DeathOnTheGroundFallsBackwardsFlatWithinHalfASecond) {
    for (const char* name : CHARACTERS) {
        SCOPED_TRACE(name);
        CharacterRigScript& rig = start(name, "deadGround");
        // 12 frames. An up.y above 0.5 means the body has tipped by less than 60 degrees.
        frames(FRAMES_PER_SECOND / 5);
        EXPECT_GT(rig.rig->up().y, 0.5f) << "still toppling at 0.2 s";
        // 21 more frames make 33 in all, or 0.55 s. An up.y within 0.2 of zero is then within
        // about 12 degrees of level.
        frames(FRAMES_PER_SECOND * 35 / 100);
        const glm::vec3 up = rig.rig->up();
        EXPECT_LT(std::abs(up.y), 0.2f) << "flat at 0.55 s";
        EXPECT_LT(up.z, -0.9f) << "on its back, head behind the feet";
        EXPECT_LT(rig.head->position().y, 0.6f);
        // The bounds are taken a second later, when the fall should have settled, so that they
        // measure the resting body and not the last of the movement.
        frames(FRAMES_PER_SECOND);
        const Bounds lying = meshBounds(character);
        EXPECT_GT(lying.min.y, -0.1f) << "on the ground, not sunk into it";
        EXPECT_LT(lying.max.y, 0.9f);
    }
}

TEST_F(CharacterRig, DeathInTheAirTumblesAboutTheBodyWithLimbsSpread) {
    CharacterRigScript& rig = start("Char4", "deadAir");
    // Read before any frame has run with the trigger set, so this is still the idle place of the
    // hips.
    const glm::vec3 hipsAtRest = rig.hips->position();
    float lowestUp = 1.0f, hipsWander = 0.0f;
    for (int f = 0; f < FRAMES_PER_SECOND * 3 / 2; ++f) {
        frames(1);
        // The lowest value over 90 frames is kept, because the body may have turned upright again
        // by the end. Below -0.8 it has tipped by more than about 143 degrees.
        lowestUp = std::min(lowestUp, rig.rig->up().y);
        hipsWander = std::max(hipsWander, glm::distance(rig.hips->position(), hipsAtRest));
    }
    EXPECT_LT(lowestUp, -0.8f) << "head over heels";
    EXPECT_LT(hipsWander, 0.3f) << "turns about its middle, not its feet";
    // The free arm hangs along -y at rest; spread, it points well away from the body.
    const glm::vec3 armDown =
        glm::inverse(rig.hips->rotation()) * (rig.armR->rotation() * glm::vec3(0, -1, 0));
    // armDown is the arm's direction as seen from the hips, which takes the tumble of the whole
    // body out of it. Its angle to -y is 0 for a hanging arm and 90 for one straight out, where
    // armDown.y is 0. The clamp keeps rounding from giving acos a value outside its range.
    EXPECT_GT(glm::degrees(std::acos(glm::clamp(-armDown.y, -1.0f, 1.0f))), 70.0f);
    const glm::quat legLTurn = rig.legL->localRotation(), legRTurn = rig.legR->localRotation();
    EXPECT_GT(angleBetween(legLTurn, legRTurn), 40.0f) << "legs apart";
}

TEST_F(CharacterRig, DanceTurnsToTheCameraAndKeepsMoving) {
    Engine::Node* cameraNode = scene->createNode("MainCamera");
    cameraNode->setPosition({6.0f, 7.5f, -14.0f});
    cameraNode->addComponent<Engine::Camera>()->isMain = true;
    // The camera has to be known as the main one before a character starts to dance, so a frame
    // passes and the next line stops the test if there is none.
    frames(1);
    ASSERT_NE(Engine::Camera::main(), nullptr);
    for (const char* name : CHARACTERS) {
        SCOPED_TRACE(name);
        CharacterRigScript& rig = start(name, "dance");
        frames(FRAMES_PER_SECOND * 6 / 10);
        glm::vec3 front = rig.rig->forward();
        // Only the heading counts, so any lean of the body is removed before normalizing. A dot
        // product of 0.95 allows about 18 degrees to either side.
        front.y = 0.0f;
        const glm::vec3 toCamera = glm::normalize(glm::vec3(6.0f, 0.0f, -14.0f));
        EXPECT_GT(glm::dot(glm::normalize(front), toCamera), 0.95f) << "faces the camera";
        // The corners of the box that the rig's path fills in one second. Movement along z is not
        // counted below; a hop shows in y and a side step in x.
        glm::vec3 low = rig.rig->position(), high = low;
        for (int f = 0; f < FRAMES_PER_SECOND; ++f) {
            frames(1);
            low = glm::min(low, rig.rig->position());
            high = glm::max(high, rig.rig->position());
        }
        EXPECT_GT(std::max(high.x - low.x, high.y - low.y), 0.1f) << "hops or steps";
    }
}

}  // namespace
}  // namespace VisualsTesting
