/*
 * Steps a scene frame by frame and checks how a particle system emits, ages, moves and hands out
 * its particles. The fixture builds a node with one configured system, and frame() then drives it.
 * The expected numbers count in steps of 1/60 s, and a particle does not age in the step that
 * emits it.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include "support/StepScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Engine;
using Particle = ParticleSystem::Particle;

namespace {

void frame(Scene& s) {
    stepScene(s);
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // Time and the random generator are reached through static calls, so each test starts them
    // afresh to get the same draws whatever ran before.
    void SetUp() override {
        Time::reset();
        Random::seed(7);
    }
    // Settings are made before awake, as content would.
    ParticleSystem* make(const std::function<void(ParticleSystem&)>& configure) {
        // The component wakes when the build ends, so configure() has to run before that for
        // maxParticles and playOnAwake to count.
        scene.beginBuild();
        // A second call adds another node to the same scene, and the member then points to the
        // newest one.
        node = scene.createNode("fx");
        auto* ps = node->addComponent<ParticleSystem>();
        configure(*ps);
        scene.endBuild();
        return ps;
    }
    // A one-shot burst of still particles that live a little over 0.5 s.
    static void oneShot(ParticleSystem& ps) {
        ps.looping = false;
        ps.duration = 2.0f;
        ps.emissionRate = 0.0f;
        // Equal bounds leave nothing to chance. The extra 0.01 s keeps the last step away from a
        // rounding edge: 30 steps use 0.5 s, and the 31st ends the life.
        ps.startLifetime = {0.51f, 0.51f};
        ps.startSpeed = {0.0f, 0.0f};
        ps.setBurst(0, 0.0f, 20);
    }
    Scene scene{"t"};
    Node* node = nullptr;
};

}  // namespace

TEST_F(ParticleSystemTest, OneShotBurstIsAliveUntilItsParticlesDie) {
    ParticleSystem* ps = make([](ParticleSystem& p) {
        oneShot(p);
        p.startColor = {255, 0, 0, 255};
        p.endColor = {0, 0, 255, 0};
    });
    EXPECT_TRUE(ps->isPlaying()) << "playOnAwake";
    EXPECT_TRUE(ps->isAlive()) << "the burst is still to come";
    EXPECT_EQ(ps->particleCount(), 0);

    frame(scene);
    EXPECT_EQ(ps->particleCount(), 20);
    // The burst came in the frame before, so these 15 steps make an age of 0.25 s and leave 0.26
    // s.
    for (int i = 0; i < 15; ++i) frame(scene);
    Particle p;
    ASSERT_EQ(ps->getParticles(&p, 1), 1);
    EXPECT_NEAR(p.remainingLifetime, 0.51f - 15.0f / 60, 1e-4f);
    // 0.25 of 0.51 s is 49 % of the life, so red has fallen to about 130 and blue has risen to
    // about 125. The tolerance of 1 allows for whole-number channels.
    EXPECT_NEAR(p.color.r, 255 * (1 - 15.0f / 60 / 0.51f), 1.0f) << "colour over life";
    EXPECT_NEAR(p.color.b, 255 * (15.0f / 60 / 0.51f), 1.0f);

    for (int i = 0; i < 15; ++i) frame(scene);  // 30 steps old: 0.01 s left
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isAlive());
    frame(scene);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive()) << "nothing left to emit in this play";
    // About 0.53 s of the 2 s duration have passed. isPlaying() follows the duration, isAlive()
    // the particles and what is still to be emitted.
    EXPECT_TRUE(ps->isPlaying()) << "the play itself lasts its duration";

    // play() starts over with the burst; a replaced burst emits its new count.
    ps->setBurst(0, 0.0f, 3);
    ps->play();
    EXPECT_TRUE(ps->isAlive());
    frame(scene);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->clear();
    // The burst has already fired in this play, so with its particles cleared nothing is left.
    EXPECT_FALSE(ps->isAlive());

    // An empty burst leaves nothing pending.
    ps->setBurst(0, 0.0f, 0);
    ps->play();
    EXPECT_FALSE(ps->isAlive());
    // A burst with count 0 still keeps its slot.
    EXPECT_EQ(ps->burstCount(), 1);
}

TEST_F(ParticleSystemTest, LoopingEmitsAtItsRateAndBurstsEachLoopUntilStopped) {
    ParticleSystem* ps = make([](ParticleSystem& p) {
        p.looping = true;
        p.duration = 1.0f;
        p.emissionRate = 30.0f;
        p.startLifetime = {10.0f, 10.0f};
        p.setBurst(0, 0.25f, 5);
    });
    for (int i = 0; i < 60; ++i) frame(scene);
    // One second at 30 per second plus the burst at 0.25 s. With a life of 10 s none has died, and
    // the tolerance covers a particle due right at the edge of a step.
    EXPECT_NEAR(ps->particleCount(), 30 + 5, 1);
    for (int i = 0; i < 30; ++i) frame(scene);  // 1.5 s: the burst came again at 1.25 s
    EXPECT_NEAR(ps->particleCount(), 45 + 10, 1);

    ps->stop();
    const int count = ps->particleCount();
    for (int i = 0; i < 60; ++i) frame(scene);
    EXPECT_EQ(ps->particleCount(), count) << "stop ends emission, not the particles";
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
}

TEST_F(ParticleSystemTest, CapacityIsTakenOnceAndNeverExceeded) {
    ParticleSystem* ps = make([](ParticleSystem& p) {
        p.maxParticles = 16;
        // Nearly 17 particles are due in each step, more than the capacity, so places freed by
        // dying particles fill up again at once.
        p.emissionRate = 1000.0f;
        p.startLifetime = {0.2f, 0.4f};
    });
    // Taken after awake; the same address after 120 steps shows that the storage was not allocated
    // anew.
    const Particle* storage = ps->particles();
    for (int i = 0; i < 120; ++i) {
        frame(scene);
        ASSERT_LE(ps->particleCount(), 16);
    }
    EXPECT_EQ(ps->particleCount(), 16);
    EXPECT_EQ(ps->particles(), storage);
    EXPECT_EQ(ps->capacity(), 16);
}

TEST_F(ParticleSystemTest, LocalSpaceFollowsTheNodeWorldSpaceStaysBehind) {
    struct Case {
        ParticleSystem::SimulationSpace space;
        glm::vec3 expectedVelocity;  // one step of gravity 10, node pitched 90° down
    };
    // Pitched +90° about x, the node's +z points down: world -y is its +z.
    const Case cases[] = {{ParticleSystem::SimulationSpace::Local, {0, 0, 10.0f / 60}},
                          {ParticleSystem::SimulationSpace::World, {0, -10.0f / 60, 0}}};
    for (const Case& c : cases) {
        ParticleSystem* ps = make([&](ParticleSystem& p) {
            oneShot(p);
            p.shape = ParticleSystem::Shape::Sphere;
            // A sphere of radius 0 puts the particles exactly at the node's origin, so their
            // positions can be predicted.
            p.radius = 0.0f;
            p.gravity = 10.0f;
            p.simulationSpace = c.space;
        });
        node->setPosition({10, 0, 0});
        node->setLocalEulerAngles({90, 0, 0});
        frame(scene);  // spawned where the node is
        frame(scene);  // one step of gravity
        // No frame follows this move. Local positions go through the node's new transform, world
        // positions stay as they were simulated.
        node->setPosition({20, 0, 0});
        Particle p;
        ASSERT_EQ(ps->getParticles(&p, 1), 1);
        EXPECT_NEAR(glm::distance(p.velocity, c.expectedVelocity), 0.0f, 1e-5f);
        const bool local = c.space == ParticleSystem::SimulationSpace::Local;
        const glm::vec3 world = local ? node->transformPoint(p.position) : p.position;
        EXPECT_NEAR(world.x, local ? 20.0f : 10.0f, 1e-4f) << "local particles move with their node";
        // Gravity changes the velocity before the position moves, so the first step already falls
        // 10/60/60 = 10/3600. The other order would give 0.
        EXPECT_NEAR(world.y, -10.0f / 3600, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, SetParticlesWritesBackWhatGetParticlesRead) {
    ParticleSystem* ps = make([](ParticleSystem& p) {
        oneShot(p);
        // The burst asks for 20 particles, but only 10 fit.
        p.maxParticles = 10;
        p.startSpeed = {1.0f, 2.0f};
        p.startSize = {0.1f, 0.3f};
    });
    frame(scene);
    ASSERT_EQ(ps->particleCount(), 10);
    std::vector<Particle> buffer(16);
    EXPECT_EQ(ps->getParticles(buffer.data(), 4), 4) << "no more than the buffer holds";
    ASSERT_EQ(ps->getParticles(buffer.data(), 16), 10);
    for (int i = 0; i < 10; ++i) {
        ASSERT_GE(buffer[i].size, 0.1f);
        ASSERT_LE(buffer[i].size, 0.3f);
    }
    buffer[2].position = {1, 2, 3};
    // Lasts two steps (0.033 s) and ends in the third (0.05 s).
    buffer[2].remainingLifetime = 0.04f;
    // The count passed becomes the particle count: the other four are dropped.
    ps->setParticles(buffer.data(), 6);
    std::vector<Particle> again(16);
    ASSERT_EQ(ps->getParticles(again.data(), 16), 6);
    EXPECT_EQ(again[2].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(again[5].velocity, buffer[5].velocity);

    for (int i = 0; i < 3; ++i) frame(scene);
    EXPECT_EQ(ps->particleCount(), 5) << "the shortened life ran out";
    ps->setParticles(buffer.data(), 16);
    EXPECT_EQ(ps->particleCount(), 10) << "no more than the capacity";
}
