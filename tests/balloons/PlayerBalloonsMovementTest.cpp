/*
 * These tests check the movement step that the fixture's driver runs each frame once the cluster
 * is set up. The step places every slot above the hand and turns it towards the hand, carries
 * travelling balloons to their slots at a fixed speed and draws the strings. Travellers are
 * started at measured distances from their slots so that the frame of arrival can be worked out
 * beforehand. Other cases pop or destroy balloons on the way, since the slot status and the
 * player's count must still agree afterwards.
 */
#include "BalloonsSceneFixture.h"

#include "engine/render/LineRenderer.h"
#include "game/balloons/PlayerBalloonsMovement.h"

#include <cmath>

namespace BalloonsTesting {
namespace {

using PlayerBalloonsMovement = BalloonsScene;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(PlayerBalloonsMovement, EverySlotStandsAboveTheHandWithItsDownAxisOnTheHand) {
    initCluster();
    // An ASSERT failing in here leaves only this lambda, so the test goes on with its next step,
    // and the text passed in tells which moment failed.
    const auto check = [this](const std::string& when) {
        ASSERT_EQ(manager->getBalloonParents().size(), 62u);
        for (size_t i = 0; i < 62; ++i) {
            Engine::Node* n = slot(i)->node();
            const std::string what = when + ", slot " + std::to_string(i);
            expectNear(n->position(), anchor() + slot(i)->calculatedPosition, 1e-4f, what);
            const glm::vec3 down = n->transformDirection({0.0f, -1.0f, 0.0f});
            // Both directions have unit length, so the dot product is the cosine of the angle
            // between them, and 0.99999 allows about a quarter of a degree.
            EXPECT_GT(glm::dot(down, glm::normalize(handPoint() - n->position())), 0.99999f) << what;
        }
        // The starting balloons sit on their slots, strings to the hand.
        for (size_t i = 0; i < 4; ++i) {
            BalloonScript* b = slot(i)->balloonScript.get();
            ASSERT_NE(b, nullptr);
            expectNear(b->node()->position(), slot(i)->node()->position(), 1e-5f,
                       when + ", balloon " + std::to_string(i));
            // Set-up moves the slots before it fills the first four, so these balloons sit in
            // place but have no string until the first frame's step draws it.
            if (when == "after set-up") {
                EXPECT_EQ(b->balloonLineRenderer->positionCount(), 0) << "placed after the set-up step";
                continue;
            }
            ASSERT_EQ(b->balloonLineRenderer->positionCount(), 2);
            expectNear(b->balloonLineRenderer->getPosition(0), b->node()->position(), 1e-5f,
                       when + ", string start");
            expectNear(b->balloonLineRenderer->getPosition(1), handPoint(), 1e-5f, when + ", string end");
        }
    };
    check("after set-up");
    EXPECT_NEAR(slot(0)->node()->position().y, handPoint().y + 3.0f, 1e-5f)
        << "the bottom ring is 3 above the hand";
    frames(1);
    check("after one frame");

    // This is a jump of about 38 units, and a single frame must bring every slot, balloon and
    // string along with no lag.
    moveHand({-2.5f, 0.3f, 40.0f});
    frames(1);
    check("after the hand moved");
}

TEST_F(PlayerBalloonsMovement, ATravellingBalloonArrivesOnTheFirstFrameWithinOneStepAndThenSways) {
    initCluster();
    const glm::vec3 target = anchor() + slot(4)->calculatedPosition;
    // One frame covers a third of a unit. The extra half step keeps rounding from deciding the
    // result: after 17 frames half a step remains, which is less than a full one, so frame 18
    // lands.
    const float step = 20.0f * DT;
    // 17.5 steps away: 17 full steps, then the landing in frame 18.
    BalloonScript* b = pickUpAt(target - glm::vec3(0.0f, 0.0f, 17.5f * step));
    Engine::Node* line = b->node()->parent();
    manager->startCollectingBalloon(b);
    // The expected distances are measured to slot 4, so the test is meaningless if the balloon was
    // given another slot.
    ASSERT_EQ(b->parentScript, slot(4));

    for (int frame = 1; frame <= 17; ++frame) {
        frames(1);
        ASSERT_EQ(b->status, BalloonStatus::Collecting) << "frame " << frame;
        EXPECT_EQ(b->node()->parent(), line) << "it flies in world space, still on its line";
        EXPECT_NEAR(glm::distance(b->node()->position(), target), (17.5f - frame) * step, 1e-4f)
            << "frame " << frame;
        EXPECT_EQ(b->balloonLineRenderer->positionCount(), 2) << "the string is drawn on the way";
        EXPECT_FALSE(b->oscilate);
    }
    EXPECT_EQ(player.collectedBalloons, 4);
    // The landing frame does everything at once: the balloon becomes a child of its slot, both
    // statuses change, the sway starts and the count rises.
    frames(1);
    EXPECT_EQ(b->status, BalloonStatus::Collected);
    EXPECT_EQ(slot(4)->status, BalloonParentStatus::Occupied);
    EXPECT_EQ(b->node()->parent(), slot(4)->node());
    EXPECT_TRUE(b->oscilate);
    EXPECT_EQ(player.collectedBalloons, 5);

    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        const float t = static_cast<float>(Engine::Time::time());
        const glm::vec3 local = b->node()->localPosition();
        // The sway follows the running game time and not the time since landing, so the offset
        // need not start at zero. It is local to the slot, so the slot's own movement does not
        // enter into it.
        EXPECT_NEAR(local.x, b->delta * std::sin(t * b->speed), 1e-5f);
        EXPECT_EQ(local.y, 0.0f);
        EXPECT_EQ(local.z, 0.0f);
    }
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(slot(i)->balloonScript->oscilate) << "starting balloons never sway";
}

TEST_F(PlayerBalloonsMovement, APoppedTravellerKeepsFlyingWithoutAString) {
    initCluster();
    const glm::vec3 target = anchor() + slot(4)->calculatedPosition;
    // 30 units away: 1.5 s of flight, longer than the pop.
    BalloonScript* far = pickUpAt(target + glm::vec3(0.0f, 0.0f, -30.0f));
    // The balloon is popped after one frame and would need about 90 to arrive, so the removal
    // finds it still travelling.
    Engine::WeakRef<BalloonScript> farRef(far);
    manager->startCollectingBalloon(far);
    frames(1);
    manager->popBalloon(far);
    float lastDistance = glm::distance(far->node()->position(), target);
    // These 39 frames, or 0.65 s, end just before the removal. Until then the slot stays reserved
    // and the balloon keeps closing in, with only its string gone.
    for (int frame = 0; frame < 39; ++frame) {
        frames(1);
        ASSERT_TRUE(farRef);
        EXPECT_EQ(far->balloonLineRenderer->positionCount(), 0);
        EXPECT_EQ(slot(4)->status, BalloonParentStatus::Collecting);
        const float distance = glm::distance(far->node()->position(), target);
        EXPECT_LT(distance, lastDistance) << "it keeps travelling";
        lastDistance = distance;
    }
    frames(6);  // 0.75 s after the pop
    EXPECT_FALSE(farRef) << "removed and destroyed before it arrived";
    // The removal frees a slot that was only reserved, so it must not take one from the count, or
    // 4 would wrongly become 3.
    EXPECT_EQ(slot(4)->status, BalloonParentStatus::Empty);
    EXPECT_EQ(player.collectedBalloons, 4) << "a balloon that never arrived was never counted";
}

TEST_F(PlayerBalloonsMovement, APoppedTravellerThatArrivesIsCountedUntilItsRemoval) {
    initCluster();
    const glm::vec3 target = anchor() + slot(4)->calculatedPosition;
    BalloonScript* near = pickUpAt(target + glm::vec3(0.0f, 0.0f, -1.0f));
    Engine::WeakRef<BalloonScript> nearRef(near);
    manager->startCollectingBalloon(near);
    manager->popBalloon(near);
    // One unit is three steps of a third, and the fourth frame allows for rounding at the last of
    // them.
    frames(4);
    // Landing replaces the popping status with the collected one, which is why the string is drawn
    // again and the count reaches 5. The removal scheduled by the pop is still pending and takes
    // that one back.
    EXPECT_EQ(near->status, BalloonStatus::Collected);
    EXPECT_EQ(slot(4)->status, BalloonParentStatus::Occupied);
    EXPECT_EQ(player.collectedBalloons, 5);
    EXPECT_EQ(near->balloonLineRenderer->positionCount(), 2) << "its string returns once it is settled";
    // With the 4 frames above this makes 42 since the pop, the point by which the removal has run.
    frames(38);  // 0.7 s after the pop
    EXPECT_FALSE(nearRef);
    EXPECT_EQ(slot(4)->status, BalloonParentStatus::Empty);
    EXPECT_EQ(player.collectedBalloons, 4);
}

TEST_F(PlayerBalloonsMovement, ASlotWhoseBalloonWasDestroyedElsewhereIsFreedAndUncounted) {
    initCluster();
    BalloonScript* traveller = pickUpAt({0.0f, 0.5f, 40.0f});
    manager->startCollectingBalloon(traveller);
    // Destroying the nodes directly bypasses the manager, so it has to notice by itself that the
    // balloons its slots refer to are gone.
    scene->destroy(slot(1)->balloonScript->node());
    scene->destroy(traveller->node());
    frames(2);
    EXPECT_EQ(slot(1)->status, BalloonParentStatus::Empty);
    EXPECT_EQ(slot(4)->status, BalloonParentStatus::Empty);
    // Slot 1 was occupied and slot 4 only reserved, so freeing both takes one from the count and
    // not two.
    EXPECT_EQ(player.collectedBalloons, 3) << "only the settled one had been counted";
    BalloonScript* next = pickUpAt({0.0f, 0.5f, 41.2f});
    manager->startCollectingBalloon(next);
    EXPECT_EQ(next->parentScript, slot(1));
}

TEST_F(PlayerBalloonsMovement, KeepsItsHistoryAndStringsWithinTheirStorage) {
    initCluster();
    // Both capacities are read after set-up and compared at the end, so growth during play would
    // show up as a difference.
    const size_t trailCapacity = manager->balloonsMovement->trailHelper.trail.capacity();
    BalloonScript* b = slot(0)->balloonScript.get();
    const int lineCapacity = b->balloonLineRenderer->capacity();
    // 400 frames are more than the 300 entries the history keeps, so the oldest must have been
    // dropped along the way. The hand moves on every frame, which lets the last check tell the
    // newest entry from a stale one.
    for (int frame = 0; frame < 400; ++frame) {
        moveHand({std::sin(frame * 0.1f), 1.0f, frame * 0.15f});
        frames(1);
    }
    EXPECT_EQ(manager->balloonsMovement->trailHelper.trail.size(), 300u);
    EXPECT_EQ(manager->balloonsMovement->trailHelper.trail.back(), handPoint().x);
    EXPECT_EQ(manager->balloonsMovement->trailHelper.trail.capacity(), trailCapacity);
    EXPECT_EQ(b->balloonLineRenderer->capacity(), lineCapacity);
}

}  // namespace
}  // namespace BalloonsTesting
