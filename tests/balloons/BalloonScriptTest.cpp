/*
 * These tests drive single balloons that have not joined a cluster, calling the script's methods
 * directly and then stepping frames to see the motion they set going. They follow a balloon
 * through its string and pop effects, its sideways sway and its accelerating climb to destruction,
 * and the climb is compared with a copy of the motion worked out in the test. The last two tests
 * cover contact with spikes, first by calling the trigger handler by hand and then through real
 * colliders in a running scene with a cluster.
 */
#include "BalloonsSceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameConstants.h"
#include "game/core/MoveTowards.h"

#include <cmath>

namespace BalloonsTesting {
namespace {

using BalloonObject = BalloonsScene;

TEST_F(BalloonObject, StringPopEffectAndAwakeDraws) {
    BalloonScript* b = pickUpAt({1.0f, 2.0f, 3.0f});
    EXPECT_GE(b->delta, 0.0f);
    EXPECT_LE(b->delta, 0.15f);
    EXPECT_GE(b->speed, 1.0f);
    EXPECT_LE(b->speed, 4.0f);
    EXPECT_EQ(b->currentFlySpeed, GameConstants::BALLOON_START_SUCK_SPEED);

    b->drawLine({5.0f, 6.0f, 7.0f});
    // The string runs from the balloon's own position to the point passed in, so the first point
    // comes from the pick-up position and only the second from the argument.
    Engine::LineRenderer* line = b->balloonLineRenderer;
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->getPosition(0), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(line->getPosition(1), glm::vec3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(line->startWidth, 0.02f);
    EXPECT_EQ(line->endWidth, 0.02f);
    b->deleteLine();
    EXPECT_EQ(line->positionCount(), 0);

    EXPECT_FALSE(b->explodeParticleSystem->isPlaying()) << "the burst waits for the pop";
    b->playPopAnimations();
    EXPECT_TRUE(b->explodeParticleSystem->isPlaying());
    EXPECT_EQ(b->explodeAnimator->triggerHistory(), (std::vector<std::string>{"pop"}));
}

TEST_F(BalloonObject, SwaysAlongItsParentsXAxisAroundTheOrigin) {
    for (const float delta : {0.0f, 0.1f, 0.15f}) {
        BalloonScript* b = pickUpAt({0.0f, 0.0f, 0.0f});
        b->delta = delta;
        b->speed = 3.0f;
        b->startOscilate();
        // At speed 3 the sine peaks about every 1.05 s, so 120 frames, or 2 s, are sure to hold a
        // peak. The nearest frame misses it by at most 0.025 radians, which is far inside the 0.01
        // tolerance used for the widest reading.
        float widest = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            frames(1);
            const glm::vec3 local = b->node()->localPosition();
            EXPECT_NEAR(local.x, delta * std::sin(static_cast<float>(Engine::Time::time()) * 3.0f), 1e-6f);
            EXPECT_EQ(local.y, 0.0f);
            EXPECT_EQ(local.z, 0.0f);
            widest = std::max(widest, std::fabs(local.x));
        }
        EXPECT_NEAR(widest, delta, 0.01f) << "delta " << delta;
        b->stopOscilate();
        // Stopping freezes the balloon at the offset it had reached and does not bring it back to
        // the centre.
        const glm::vec3 stopped = b->node()->localPosition();
        frames(5);
        EXPECT_EQ(b->node()->localPosition(), stopped);
    }
}

TEST_F(BalloonObject, FlyAwayEndsOnTheFirstFrameWithinReachOfItsTarget) {
    BalloonScript* b = pickUpAt({1.0f, 4.0f, 9.0f});
    b->startOscilate();
    b->drawLine({0.0f, 0.0f, 0.0f});
    b->flyAway();
    EXPECT_FALSE(b->oscilate);
    EXPECT_EQ(b->balloonLineRenderer->positionCount(), 0);
    // The target lies 30 units straight above the balloon's position at the moment of the call,
    // here 4 + 30 = 34, so x and z must not change during the climb.
    EXPECT_EQ(b->flyAwayPosition, glm::vec3(1.0f, 34.0f, 9.0f));

    // The same motion worked out here: speed raised first, then the move.
    glm::vec3 p(1.0f, 4.0f, 9.0f);
    float flySpeed = 8.0f;
    // The first frame raises 8 to about 8.17 and moves about 0.136 units. After 105 frames about
    // 0.54 units remain and after 106 about 0.11, which is under the 0.2 reach, so the loop ends
    // at 106. Moving before raising the speed would give different positions.
    int expectedFrames = 0;
    do {
        flySpeed += 10.0f * DT;
        p = moveTowards(p, b->flyAwayPosition, flySpeed * DT);
        ++expectedFrames;
    } while (glm::distance(p, b->flyAwayPosition) >= 0.2f);

    // The balloon is destroyed at the end of its flight, so the raw pointer may be read only while
    // this reference still holds. It is tested again after each frame because that frame may be
    // the last one, and the 1000 frame limit keeps a balloon that never arrives from hanging the
    // test.
    Engine::WeakRef<BalloonScript> ref(b);
    int frame = 0;
    while (ref && frame < 1000) {
        const float y = b->node()->position().y;
        frames(1);
        ++frame;
        if (ref) {
            EXPECT_GT(b->node()->position().y, y);
            EXPECT_EQ(b->node()->position().x, 1.0f);
            EXPECT_EQ(b->node()->position().z, 9.0f);
        }
    }
    EXPECT_EQ(frame, expectedFrames);
    EXPECT_NEAR(frame * DT, 1.8f, 0.1f) << "30 units from 8 u/s gaining 10 u/s per second";
}

TEST_F(BalloonObject, OnlySpikesAreReportedAndOnlyToACallback) {
    callback.manager = nullptr;  // record only
    struct Case {
        int layer;
        bool withCallback;
        bool logged;
        bool reported;
    };
    // The second row separates the two effects: a spike is logged even with no callback set, but
    // it can be reported only when there is one.
    const Case cases[] = {
        {GameConstants::SPIKE_ENEMY_LAYER, true, true, true},
        {GameConstants::SPIKE_ENEMY_LAYER, false, true, false},
        {GameConstants::PLAYER_LAYER, true, false, false},
        {GameConstants::BALLON_LAYER, true, false, false},
        {GameConstants::CUBES_ENEMY_LAYER, true, false, false},
        {GameConstants::WALL_ENEMY_LAYER, true, false, false},
    };
    for (const auto& c : cases) {
        // The log and the recorded spikes outlive a case, so both are emptied for the counts below
        // to belong to this case alone.
        Engine::Log::clearForTests();
        callback.spikes.clear();
        BalloonScript* b = pickUpAt({0.0f, 0.0f, 0.0f});
        if (c.withCallback) b->setPlayerCollisionCallback(&callback);
        Engine::Node* other = scene->createNode("Other");
        other->setLayer(c.layer);
        auto* collider = other->addComponent<Engine::SphereCollider>();
        // The handler is called directly, so neither an overlap nor a frame is needed and the
        // layer alone decides the outcome.
        b->onTriggerEnter(*collider);
        EXPECT_EQ(countLog("SPIKE"), c.logged ? 1 : 0) << "layer " << c.layer;
        EXPECT_EQ(callback.spikes,
                  c.reported ? std::vector<BalloonScript*>{b} : std::vector<BalloonScript*>{})
            << "layer " << c.layer;
        EXPECT_EQ(b->status, BalloonStatus::Initial);
    }
}

TEST_F(BalloonObject, ASpikeTouchingAClusterBalloonPopsItButSparesPickUps) {
    initCluster();
    BalloonScript* held = slot(0)->balloonScript.get();
    BalloonScript* waiting = pickUpAt({0.0f, 0.5f, 20.0f});

    const auto spikeAt = [this](const glm::vec3& p) {
        Engine::Node* spike = scene->createNode("Spike");
        spike->setLayer(GameConstants::SPIKE_ENEMY_LAYER);
        spike->setPosition(p);
        spike->setActive(false);  // the shape is taken when the collider is enabled
        spike->addComponent<Engine::SphereCollider>()->radius = 0.2f;
        spike->setActive(true);
    };
    spikeAt(held->node()->position());
    spikeAt(waiting->node()->position());
    frames(2);
    // Both contacts reach the log, but only the held balloon was given the callback when it joined
    // the cluster. The waiting one has none, so nobody is told and it stays as it was.
    EXPECT_EQ(callback.spikes, std::vector<BalloonScript*>{held});
    EXPECT_EQ(held->status, BalloonStatus::Popping);
    EXPECT_EQ(waiting->status, BalloonStatus::Initial);
    EXPECT_EQ(countLog("SPIKE"), 2);
}

}  // namespace
}  // namespace BalloonsTesting
