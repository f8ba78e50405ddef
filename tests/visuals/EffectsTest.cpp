/*
 * Plays the particle effects and checks their settings, colours, particle counts and endings.
 * Effects are reached either as templates of their own or through the script that owns them, such
 * as the balloon, the gem, the player or the camera manager. The ParticleGroup tests build a small
 * effect by hand instead, to choose the durations of a leader and its follower. After play() or
 * stop() some frames must run before particles are counted or followers looked at.
 */
#include "VisualsSceneFixture.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowCaster.h"
#include "game/balloons/BalloonScript.h"
#include "game/core/GameConstants.h"
#include "game/hazards/GemScript.h"
#include "game/player/MainCameraManagerScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/visuals/ParticleGroupScript.h"

#include <set>
#include <tuple>
#include <vector>

namespace VisualsTesting {
namespace {

using Skyling::Visuals::ParticleGroupScript;

// Collects the systems of the node itself first, then those of its children, depth first. The
// lambda is held in a std::function so that it can call itself. The pointers are borrowed from the
// nodes and are valid only as long as those live.
std::vector<Engine::ParticleSystem*> systemsUnder(Engine::Node* node) {
    std::vector<Engine::ParticleSystem*> out;
    std::function<void(Engine::Node*)> walk = [&](Engine::Node* n) {
        for (const auto& c : n->components())
            if (auto* s = dynamic_cast<Engine::ParticleSystem*>(c.get())) out.push_back(s);
        for (const auto& child : n->children()) walk(child.get());
    };
    walk(node);
    return out;
}

// Sums the whole effect, so a count does not show which system the particles belong to.
int liveParticles(Engine::Node* node) {
    int n = 0;
    for (auto* s : systemsUnder(node)) n += s->particleCount();
    return n;
}

using Effects = VisualsScene;

TEST_F(Effects, OneShotEffectsBurstOnceAndTheTrailLoops) {
    struct Case {
        const char* name;
        bool looping;
    };
    for (const Case& c : {Case{"BalloonPop", false}, Case{"GemBurst", false}, Case{"LandingDust", false},
                          Case{"Confetti", false}, Case{"FlyTrail", true}}) {
        SCOPED_TRACE(c.name);
        const auto systems = systemsUnder(make(c.name));
        // Without this an effect with no systems would pass, as the loop below would check
        // nothing.
        ASSERT_FALSE(systems.empty());
        for (const Engine::ParticleSystem* s : systems) {
            EXPECT_FALSE(s->playOnAwake) << "played by the game";
            EXPECT_FALSE(s->isPlaying());
            EXPECT_EQ(s->looping, c.looping);
            EXPECT_EQ(s->simulationSpace, Engine::ParticleSystem::SimulationSpace::World)
                << "left behind where they were made";
            if (c.looping) {
                EXPECT_GT(s->emissionRate, 0.0f);
            } else {
                // With no steady emission the particles can only come from bursts, which is what
                // makes the effect end by itself.
                EXPECT_EQ(s->emissionRate, 0.0f);
                // Stops the test here, because burst(0) below needs at least one burst.
                ASSERT_GE(s->burstCount(), 1);
                EXPECT_GT(s->burst(0).count, 0);
            }
        }
    }
}

TEST_F(Effects, BalloonsPopInTheirOwnColourAndAreDoneBeforeTheyGo) {
    for (const char* name :
         {"Balloon_Red", "Balloon_Blue", "Balloon_Green", "Balloon_Yellow", "Balloon_Purple"}) {
        SCOPED_TRACE(name);
        Engine::Node* balloon = make(name);
        auto* pop = balloon->getComponent<Skyling::PlayerBalloons::BalloonScript>()->explodeParticleSystem;
        ASSERT_NE(pop, nullptr);
        const Engine::Color32 body = balloon->find("Body")->getComponent<Engine::MeshRenderer>()->color;
        // Compared without alpha, since only the colour has to match the balloon's body.
        EXPECT_EQ(std::make_tuple(pop->startColor.r, pop->startColor.g, pop->startColor.b),
                  std::make_tuple(body.r, body.g, body.b));
        EXPECT_EQ(pop->endColor.a, 0) << "fades out";
        // Fading to a lighter shade of the same colour: every channel at least the body's.
        EXPECT_GE(pop->endColor.r, body.r);
        EXPECT_GE(pop->endColor.g, body.g);
        EXPECT_GE(pop->endColor.b, body.b);
        EXPECT_GE(pop->startSpeed.y, 5.0f) << "fast";
        // The longest life must fit into the time the balloon still exists, or its last particles
        // would vanish with it.
        EXPECT_LE(pop->startLifetime.y, GameConstants::POP_BALLOON_ANIMATION_LENGTH)
            << "over before the balloon is destroyed";

        pop->play();
        frames(2);
        EXPECT_GE(pop->particleCount(), 20);
        // Together with the two frames above this makes the whole pop time: a length of 0.5 would
        // give 30 - 2 = 28 frames here. By then no particle may be left.
        frames(static_cast<int>(GameConstants::POP_BALLOON_ANIMATION_LENGTH * 60) - 2);
        EXPECT_FALSE(pop->isAlive());
    }
}

TEST_F(Effects, GemsBurstIntoMagentaSparklesThatEndWithTheGem) {
    Engine::Node* gem = make("Gem");
    auto* burst = gem->getComponent<GemScript>()->explodeParticleSystem;
    ASSERT_NE(burst, nullptr);
    // Both ends of the fade are checked, so the sparkles cannot start magenta and turn white.
    for (const Engine::Color32 c : {burst->startColor, burst->endColor}) {
        EXPECT_GT(c.r, 180);
        EXPECT_GT(c.b, 180);
        // Green must stay well below red: with a red of 240 it has to be under 180.
        EXPECT_LT(c.g, c.r - 60) << "magenta, not white";
    }
    EXPECT_LE(burst->startLifetime.y, GameConstants::GEM_COLLECT_ANIMATION_LENGTH);
    burst->play();
    frames(2);
    EXPECT_GE(burst->particleCount(), 20);
}

TEST_F(Effects, ConfettiFallsAcrossTheViewInManyColours) {
    Engine::Node* rig = make("MainCamera");
    auto* manager = rig->getComponent<Skyling::Camera::MainCameraManagerScript>();
    ASSERT_NE(manager->confettiParticleSystem, nullptr);
    Engine::Node* confetti = manager->confettiParticleSystem->node();
    // The rig runs one frame before its confetti is played.
    frames(1);
    manager->confettiParticleSystem->play();
    frames(3);

    std::set<std::tuple<int, int, int>> colours;
    // A sum of heights, divided by the number of particles only in the comparison below, because
    // the two samples can differ in size.
    float startY = 0.0f;
    int count = 0;
    for (auto* s : systemsUnder(confetti)) {
        for (int i = 0; i < s->particleCount(); ++i) {
            const auto& p = s->particles()[i];
            colours.insert({p.color.r, p.color.g, p.color.b});
            startY += p.position.y;
            ++count;
        }
    }
    EXPECT_GE(colours.size(), 5u);
    EXPECT_GE(count, 150);

    const Engine::Camera* camera = manager->mainCamera;
    ASSERT_NE(camera, nullptr);
    // 90 frames are 1.5 s. The same systems are then read again, though not necessarily the same
    // particles, so averages are compared and not single paths.
    frames(90);
    float laterY = 0.0f;
    int inView = 0, later = 0;
    for (auto* s : systemsUnder(confetti)) {
        for (int i = 0; i < s->particleCount(); ++i) {
            const glm::vec3 p = s->particles()[i].position;
            laterY += p.y;
            ++later;
            const glm::vec3 local = camera->worldToCameraPoint(p);
            // Adds 1 for a particle inside a pyramid before the camera. At a depth of 10 it
            // reaches 4 to each side and 6 up and down, so it is taller than wide; anything at a
            // depth of 1 or less is left out.
            inView +=
                local.z > 1.0f && std::abs(local.x) < local.z * 0.4f && std::abs(local.y) < local.z * 0.6f;
        }
    }
    // Has to stop the test on failure, since the average below divides by `later`.
    ASSERT_GT(later, 100) << "still falling after 1.5 s";
    EXPECT_LT(laterY / later, startY / count - 1.0f) << "it falls";
    EXPECT_GT(inView, later / 2) << "across the camera's view";
}

TEST_F(Effects, PlayerCarriesDustTrailAndABlobShadow) {
    Engine::Node* player = make("Player");
    auto* controller = player->getComponent<Skyling::PlayerNS::PlayerManagerScript>();
    ASSERT_NE(controller->dustParticleSystem, nullptr);
    ASSERT_NE(controller->flyParticleSystem, nullptr);
    auto* shadow = player->getComponent<Engine::ShadowCaster>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_NEAR(shadow->radius, 0.45f, 0.05f);

    Engine::Node* fly = controller->flyParticleSystem->node();
    const auto trail = systemsUnder(fly);
    // More than one system is needed for the next checks to mean anything: only one of them is
    // played and stopped directly, and the others have to follow it.
    ASSERT_GT(trail.size(), 1u) << "puffs and streaks";
    controller->flyParticleSystem->play();
    frames(30);
    for (auto* s : trail) EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(liveParticles(fly), 20);
    controller->flyParticleSystem->stop();
    // The other systems get one frame to follow the stop.
    frames(1);
    for (auto* s : trail) EXPECT_FALSE(s->isPlaying()) << "landing stops the whole trail";

    controller->dustParticleSystem->play();
    frames(2);
    EXPECT_GE(controller->dustParticleSystem->particleCount(), 12);
    // With the two frames above, the dust has just over a second to die away.
    frames(60);
    EXPECT_FALSE(controller->dustParticleSystem->isAlive());
}

// Makes an effect of one leader and one follower. The three pointers are null until build() has
// run, so each test calls it first.
class ParticleGroup : public VisualsScene {
protected:
    Engine::ParticleSystem* system(Engine::Node* node, bool looping, float duration) {
        auto* s = node->addComponent<Engine::ParticleSystem>();
        s->playOnAwake = false;
        s->looping = looping;
        s->duration = duration;
        // A looping system emits 20 particles per second and has an empty burst; a one-shot emits
        // nothing steadily and bursts 5. With a life of 0.5 s a looping one holds about 10, far
        // below its maximum of 64.
        s->emissionRate = looping ? 20.0f : 0.0f;
        s->setBurst(0, 0.0f, looping ? 0 : 5);
        s->maxParticles = 64;
        s->startLifetime = {0.5f, 0.5f};
        return s;
    }
    void build(bool looping, float leaderSeconds, float followerSeconds) {
        // The group script is added before the follower exists, so the whole tree is made inside
        // one build and the group must find its followers in the finished tree.
        scene->beginBuild();
        Engine::Node* root = scene->createNode("Effect");
        leader = system(root, looping, leaderSeconds);
        group = root->addComponent<ParticleGroupScript>();
        // The extra node puts the follower two levels below the leader, so a search of direct
        // children alone would miss it.
        follower =
            system(scene->createNode("Part", scene->createNode("Holder", root)), looping, followerSeconds);
        scene->endBuild();
    }
    Engine::ParticleSystem* leader = nullptr;
    Engine::ParticleSystem* follower = nullptr;
    ParticleGroupScript* group = nullptr;
};

TEST_F(ParticleGroup, FollowersStartWithTheLeaderAndStopWhenItIsStopped) {
    // The follower's duration is longer than the whole test. After about 2 s the leader has begun
    // again while the follower is still in its first run; restarted at each leader loop, it could
    // not have played for more than about 1 s.
    build(true, 1.0f, 5.0f);
    EXPECT_EQ(group->followerCount(), 1) << "systems at any depth, not the leader itself";
    frames(5);
    EXPECT_FALSE(follower->isPlaying());
    leader->play();
    frames(1);
    EXPECT_TRUE(follower->isPlaying());
    frames(120);
    EXPECT_TRUE(follower->isPlaying()) << "a looping group keeps going";
    EXPECT_GT(follower->playTime(), 1.5f) << "the leader's loops do not restart it";
    leader->stop();
    frames(1);
    EXPECT_FALSE(follower->isPlaying());
}

TEST_F(ParticleGroup, AOneShotLeaderThatEndsLetsLongerFollowersRunAndAReplayRestartsThem) {
    // The leader is over after about 6 frames and the follower after about 60, so at frame 20 only
    // the follower plays.
    build(false, 0.1f, 1.0f);
    leader->play();
    frames(20);
    EXPECT_FALSE(leader->isPlaying());
    EXPECT_TRUE(follower->isPlaying()) << "the follower runs out its own duration";
    const float before = follower->playTime();
    leader->play();  // played again while the follower still plays
    frames(1);
    EXPECT_LT(follower->playTime(), before);
    // The first 5 particles live 0.5 s, or 30 frames, and are still there at frame 21; with the 5
    // of the replay that makes 10.
    EXPECT_GE(follower->particleCount(), 10) << "a second burst";
}

}  // namespace
}  // namespace VisualsTesting
