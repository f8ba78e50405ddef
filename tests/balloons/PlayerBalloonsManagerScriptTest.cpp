/*
 * These tests call the cluster manager as a level would and check that slots, balloons and the
 * player's count stay in step. A pick-up reserves the lowest empty slot, is counted on arrival,
 * and frees the slot again when it is popped, removed or released to fly away. Pops and departures
 * are delayed actions, so many tests step a chosen number of frames and use weak references to see
 * whether a balloon still exists. The set-up call has to come first, because it makes the slots
 * and the four starting balloons.
 */
#include "BalloonsSceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/LineRenderer.h"

#include <set>
#include <stdexcept>

namespace BalloonsTesting {
namespace {

using PlayerBalloonsManager = BalloonsScene;

TEST_F(PlayerBalloonsManager, SetUpMakesSixtyTwoSlotsAndFourStartingBalloons) {
    initCluster();
    ASSERT_EQ(manager->getBalloonParents().size(), 62u);
    EXPECT_EQ(countLog("Balloons total: 62"), 1);
    EXPECT_EQ(player.collectedBalloons, 4);
    for (size_t i = 0; i < 62; ++i) {
        BalloonParentScript* s = slot(i);
        EXPECT_EQ(s->node()->parent(), manager->node());
        // Slots 0 to 3 are filled during set-up without any travel, so their balloons are already
        // collected and counted, and they do not sway.
        if (i < 4) {
            BalloonScript* b = s->balloonScript.get();
            ASSERT_NE(b, nullptr) << "slot " << i;
            EXPECT_EQ(s->status, BalloonParentStatus::Occupied);
            EXPECT_EQ(b->status, BalloonStatus::Collected);
            EXPECT_EQ(b->parentScript, s);
            EXPECT_EQ(b->node()->parent(), s->node());
            EXPECT_EQ(b->playerCollisionCallback, &callback);
            EXPECT_FALSE(b->oscilate);
        } else {
            EXPECT_EQ(s->status, BalloonParentStatus::Empty) << "slot " << i;
            EXPECT_FALSE(s->balloonScript) << "slot " << i;
        }
    }
}

TEST_F(PlayerBalloonsManager, SetUpSaysWhatIsWrongWithTheSlotTemplate) {
    // An empty reference must be refused with an error that names the field, before any slot or
    // balloon is made from it.
    manager->playerBalloonPlaceholderTemplate = {};
    try {
        manager->onLevelInit(&player, playerManager, &callback, factory);
        ADD_FAILURE() << "accepted a missing slot template";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("playerBalloonPlaceholderTemplate is not set"),
                  std::string::npos)
            << e.what();
    }

    // This template can be instantiated but carries no slot behaviour, so it gets past the first
    // check and has to be caught by the second.
    library.addTemplateText("PlainSlot", R"({"name": "PlainSlot"})");
    manager->playerBalloonPlaceholderTemplate = {"PlainSlot", &library.templateDef("PlainSlot")};
    try {
        manager->onLevelInit(&player, playerManager, &callback, factory);
        ADD_FAILURE() << "accepted a slot template without a slot behaviour";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("'PlainSlot' has no BalloonParentScript"), std::string::npos)
            << e.what();
    }
    // Neither failed set-up got as far as handing out starting balloons, so the count is
    // untouched.
    EXPECT_EQ(player.collectedBalloons, 0);
}

TEST_F(PlayerBalloonsManager, PickUpsTakeTheLowestEmptySlot) {
    initCluster();
    BalloonScript* fifth = pickUpAt({0.0f, 0.5f, 10.0f});
    // The slot is reserved at once and the balloon and slot refer to each other from here on,
    // while the count waits for the landing. No frames run in this test, so this balloon never
    // arrives.
    manager->startCollectingBalloon(fifth);
    EXPECT_EQ(fifth->status, BalloonStatus::Collecting);
    EXPECT_EQ(fifth->parentScript, slot(4));
    EXPECT_TRUE(slot(4)->balloonScript.refersTo(fifth));
    EXPECT_EQ(slot(4)->status, BalloonParentStatus::Collecting);
    EXPECT_EQ(fifth->playerCollisionCallback, &callback);
    EXPECT_EQ(player.collectedBalloons, 4) << "counted only when it arrives";

    // The repeated call must not reserve slot 5 as well, or one balloon would hold two slots.
    manager->startCollectingBalloon(fifth);
    EXPECT_EQ(slot(5)->status, BalloonParentStatus::Empty) << "a balloon on its way is not collected twice";

    BalloonScript* lost = slot(2)->balloonScript.get();
    // Passing null as the new parent lifts the balloon out to the top level. Removing a settled
    // balloon lowers the count at once, from 4 to 3.
    manager->removeBalloonFromParent(lost, nullptr);
    EXPECT_EQ(lost->status, BalloonStatus::Removed);
    EXPECT_EQ(lost->parentScript, nullptr);
    EXPECT_EQ(lost->node()->parent(), nullptr) << "moved to the scene's top level";
    EXPECT_EQ(slot(2)->status, BalloonParentStatus::Empty);
    EXPECT_FALSE(slot(2)->balloonScript);
    EXPECT_EQ(player.collectedBalloons, 3);

    manager->removeBalloonFromParent(lost, nullptr);
    EXPECT_EQ(player.collectedBalloons, 3) << "a balloon out of its slot is not removed again";

    BalloonScript* next = pickUpAt({0.0f, 0.5f, 11.2f});
    // Slot 4 is still reserved and slot 5 is free, but slot 2 was just vacated and is the lowest
    // empty one, so it is taken first.
    manager->startCollectingBalloon(next);
    EXPECT_EQ(next->parentScript, slot(2));
}

TEST_F(PlayerBalloonsManager, AFullClusterLeavesPickUpsOnThePath) {
    initCluster();
    // The 58 pick-ups reserve slots 4 to 61. No frame runs in between, which shows that a reserved
    // slot already counts as taken before its balloon lands.
    for (int i = 4; i < 62; ++i) manager->startCollectingBalloon(pickUpAt({0.0f, 0.5f, 1.2f * i}));
    EXPECT_EQ(manager->getEmptyBalloonParent(), nullptr);
    EXPECT_TRUE(manager->getEmptyBalloonParents().empty());

    BalloonScript* extra = pickUpAt({0.0f, 0.5f, 100.0f});
    // The line node is kept so the test can show later that the refused balloon was neither moved
    // nor given a new parent.
    Engine::Node* line = extra->node()->parent();
    manager->startCollectingBalloon(extra);
    EXPECT_EQ(extra->status, BalloonStatus::Initial);
    EXPECT_EQ(extra->parentScript, nullptr);
    EXPECT_EQ(extra->playerCollisionCallback, nullptr);
    // At 20 units per second, 240 frames or 4 s cover 80 units, enough for the farthest traveller.
    frames(240);  // everyone else arrives (the farthest is 72 units away)
    EXPECT_EQ(player.collectedBalloons, 62);
    EXPECT_EQ(extra->node()->parent(), line);
    EXPECT_EQ(extra->node()->position(), glm::vec3(0.0f, 0.5f, 100.0f));
    EXPECT_EQ(manager->getBalloonParents().size(), 62u) << "the layout never grows";
}

TEST_F(PlayerBalloonsManager, ASecondPopReplaysTheEffectButRemovesOnce) {
    initCluster();
    BalloonScript* b = slot(1)->balloonScript.get();
    Engine::WeakRef<BalloonScript> ref(b);
    // Each pop schedules its own removal, which takes effect 40 to 42 frames later. The second pop
    // comes 18 frames after the first, so its removal is still pending when the first one has
    // destroyed the balloon and emptied the slot.
    manager->popBalloon(b);
    EXPECT_EQ(b->status, BalloonStatus::Popping);
    EXPECT_EQ(b->balloonLineRenderer->positionCount(), 0);
    EXPECT_TRUE(b->explodeParticleSystem->isPlaying());
    frames(18);  // 0.3 s
    EXPECT_EQ(b->balloonLineRenderer->positionCount(), 0) << "no string while popping";
    const std::vector<BalloonScript*> targetable = manager->getTargetableBalloons();
    EXPECT_EQ(std::find(targetable.begin(), targetable.end(), b), targetable.end())
        << "a popping balloon is no target";
    manager->popBalloon(b);
    EXPECT_EQ(b->explodeAnimator->triggerHistory(), (std::vector<std::string>{"pop", "pop"}));
    EXPECT_EQ(player.collectedBalloons, 4) << "still in its slot while the pop plays";

    frames(24);  // 0.7 s after the first pop
    EXPECT_FALSE(ref);
    EXPECT_EQ(slot(1)->status, BalloonParentStatus::Empty);
    EXPECT_EQ(player.collectedBalloons, 3);

    // Refill the slot before the second removal falls due: it must not touch the newcomer.
    BalloonScript* newcomer = pickUpAt(anchor() + slot(1)->calculatedPosition);
    // The newcomer starts exactly on its slot's place, so it lands almost at once and is settled
    // when the leftover removal runs. The 30 frames bring the total to 72, beyond the 60 by which
    // that removal is due. Had the removal been tied to the slot and not to the balloon, the
    // newcomer would be lost and the count would drop to 3.
    manager->startCollectingBalloon(newcomer);
    frames(30);
    EXPECT_EQ(newcomer->status, BalloonStatus::Collected);
    EXPECT_EQ(slot(1)->status, BalloonParentStatus::Occupied);
    EXPECT_EQ(player.collectedBalloons, 4);
}

TEST_F(PlayerBalloonsManager, LosingEveryBalloonLeavesTheCountAtZero) {
    initCluster();
    // All four removals are pending together and each takes one from the count, so 43 frames, just
    // over 0.7 s, must bring it from 4 to exactly 0.
    for (size_t i = 0; i < 4; ++i) manager->popBalloon(slot(i)->balloonScript.get());
    frames(43);
    EXPECT_EQ(player.collectedBalloons, 0);
    EXPECT_EQ(manager->getEmptyBalloonParents().size(), 62u);
}

TEST_F(PlayerBalloonsManager, RandomTargetsAreSettledBalloonsHandedOutOnce) {
    initCluster();
    BalloonScript* travelling = pickUpAt({0.0f, 0.5f, 30.0f});
    manager->startCollectingBalloon(travelling);
    // Five slots are in use now, but the traveller has not settled and slot 0 is popping, which
    // leaves slots 1 to 3 as possible targets.
    manager->popBalloon(slot(0)->balloonScript.get());

    std::set<BalloonScript*> handedOut;
    for (int i = 0; i < 3; ++i) {
        BalloonScript* t = manager->getRandomTargetBalloon();
        ASSERT_NE(t, nullptr);
        // Handing a balloon out marks it as targeted, and that mark keeps it from being drawn
        // again. The fourth request therefore finds nothing and returns null.
        EXPECT_EQ(t->status, BalloonStatus::Targeted);
        EXPECT_NE(t->parentScript, slot(0)) << "a popping balloon is no target";
        EXPECT_NE(t, travelling);
        handedOut.insert(t);
    }
    EXPECT_EQ(handedOut.size(), 3u);
    EXPECT_EQ(manager->getRandomTargetBalloon(), nullptr);
    EXPECT_TRUE(manager->getTargetableBalloons().empty());
}

TEST_F(PlayerBalloonsManager, RandomTargetsCoverEverySettledBalloon) {
    initCluster();
    std::set<BalloonParentScript*> chosen;
    // With even draws, one given balloon stays unchosen through 60 rounds with a chance of 0.75 to
    // the power 60, about 3 in 100 million.
    for (int round = 0; round < 60; ++round) {
        BalloonScript* t = manager->getRandomTargetBalloon();
        ASSERT_NE(t, nullptr);
        chosen.insert(t->parentScript);
        // Without this the four balloons would be used up after four rounds and the fifth would
        // return null.
        t->status = BalloonStatus::Collected;  // hand it back for the next round
    }
    EXPECT_EQ(chosen.size(), 4u);
}

TEST_F(PlayerBalloonsManager, LevelFailedWithNothingSettledSchedulesNothing) {
    initCluster();
    // Targeting all four leaves no settled balloon to release, although all of them are still in
    // their slots and counted.
    for (int i = 0; i < 4; ++i) manager->getRandomTargetBalloon();
    manager->onLevelFailed();
    EXPECT_EQ(manager->pendingDelayedActions(), 0u);
    frames(30);
    EXPECT_EQ(player.collectedBalloons, 4);
}

TEST_F(PlayerBalloonsManager, LevelFailedLetsTheSettledBalloonsGoOneAfterAnother) {
    initCluster();
    BalloonScript* targeted = slot(0)->balloonScript.get();
    targeted->status = BalloonStatus::Targeted;  // an arrow is on its way
    const std::vector<BalloonScript*> leaving = manager->getTargetableBalloons();
    ASSERT_EQ(leaving.size(), 3u);

    frames(3);
    const double failedAt = Engine::Time::time();
    const uint64_t seed = 99;
    // Seeding the same value before the call and again before the test's own draws makes both see
    // the same numbers. This holds only while the manager draws its gaps first, in the same order
    // and from the same range.
    Engine::Random::seed(seed);
    manager->onLevelFailed();
    Engine::Random::seed(seed);
    const float gap1 = Engine::Random::range(0.04f, 0.15f);
    const float gap2 = Engine::Random::range(0.04f, 0.15f);
    // The first balloon has no wait and each later one adds its gap to the one before. Gaps of
    // 0.05 and 0.10 would give departures at 0, 0.05 and 0.15 s after the failure.
    const double due[3] = {failedAt, failedAt + gap1, failedAt + gap1 + gap2};
    EXPECT_EQ(manager->pendingDelayedActions(), 3u);

    std::vector<double> leftAt(3, -1.0);
    // The two gaps add up to at most 0.3 s, or 18 frames, so 30 frames see every departure. The
    // value -1 marks a balloon that has not left yet, so only its first frame as removed is
    // recorded.
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        for (size_t i = 0; i < 3; ++i)
            if (leftAt[i] < 0 && leaving[i]->status == BalloonStatus::Removed)
                leftAt[i] = Engine::Time::time();
    }
    for (size_t i = 0; i < 3; ++i) {
        // Each leaves on the first frame at or after its due time.
        EXPECT_GE(leftAt[i], due[i] - 1e-6) << "balloon " << i;
        EXPECT_LE(leftAt[i], due[i] + DT + 1e-6) << "balloon " << i;
    }
    for (BalloonScript* b : leaving) {
        EXPECT_EQ(b->node()->parent(), manager->node()) << "it no longer follows the character";
        EXPECT_TRUE(b->flyAwayFlag);
        EXPECT_EQ(b->balloonLineRenderer->positionCount(), 0);
    }
    EXPECT_EQ(player.collectedBalloons, 1);
    EXPECT_EQ(targeted->parentScript, slot(0)) << "the arrow's victim stays for its arrow";
}

TEST_F(PlayerBalloonsManager, ABalloonPoppedWhileFlyingAwayFliesOnAndGoesAtTheTop) {
    initCluster();
    BalloonScript* b = slot(3)->balloonScript.get();
    Engine::WeakRef<BalloonScript> ref(b);
    // Even with a delay of zero the departure is a scheduled action, so one frame is run before
    // the status is read.
    manager->flyAwayDelayed(b, 0.0f);
    frames(1);
    ASSERT_EQ(b->status, BalloonStatus::Removed);
    const float startY = b->node()->position().y;
    // The balloon is already out of its slot, so the pop plays its effect, but the removal it
    // schedules has nothing to remove and must not destroy the balloon.
    manager->popBalloon(b);
    EXPECT_TRUE(b->explodeParticleSystem->isPlaying());
    // 45 frames, or 0.75 s, go past the moment of that removal. Starting at 8 units per second and
    // gaining 10 each second, the balloon has climbed nearly 9 units by then, well over the 5
    // asked for.
    frames(45);
    ASSERT_TRUE(ref) << "its removal after the pop found it out of the cluster";
    EXPECT_GT(b->node()->position().y, startY + 5.0f);
    EXPECT_EQ(player.collectedBalloons, 3);
    // The whole 30 unit climb takes about 106 frames, so the flight is over well within this wait.
    frames(120);
    EXPECT_FALSE(ref) << "destroyed at the end of its flight";
}

}  // namespace
}  // namespace BalloonsTesting
