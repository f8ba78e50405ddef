/*
 * Runs the coin effect in a small scene and checks when it reports back, how many coins it shows
 * and where they fly. The fixture loads a coin template and a scene holding the parent camera,
 * then builds the manager on both. A test starts the effect through the manager, steps the runtime
 * frame by frame, and reads the outcome from the particle system and from the caller's own record.
 * Timing is measured in stepped frames, not in wall time.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/framework/effects/CoinsRewardEffectCallback.h"
#include "game/framework/effects/CoinsRewardEffectManager.h"
#include "game/framework/effects/CoinsRewardEffectScript.h"
#include "game/framework/effects/EffectTypes.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using GameFramework::Effects::CoinsRewardEffectCallback;
using GameFramework::Effects::CoinsRewardEffectManager;
using GameFramework::Effects::CoinsRewardEffectScript;

// Coins that live exactly one second and start at rest, so the pull alone moves them.
constexpr const char* TEST_EFFECT = R"({
    "name": "TestCoins", "components": [{"type": "CoinsRewardEffectScript", "coinsRewardParticleSystem": "Coins"}],
    "children": [{"name": "Coins", "components": [{"type": "ParticleSystem", "maxParticles": 100, "duration": 0.1,
        "looping": false, "playOnAwake": false, "emissionRate": 0, "bursts": [{"time": 0, "count": 5}],
        "shape": "point", "startLifetime": [1, 1], "startSpeed": [0, 0], "gravity": 0,
        "simulationSpace": "local"}]}]
})";

// Records each completion and whether the effect object was already inactive then.
struct RecordingCaller : CoinsRewardEffectCallback {
    // Not owned. It has to be set before a run ends, because the completion callback goes through
    // it to the effect's node.
    CoinsRewardEffectManager* manager = nullptr;
    int completions = 0;
    std::vector<bool> effectActiveAtCompletion;
    void onCoinsRewardEffectComplete() override {
        ++completions;
        effectActiveAtCompletion.push_back(manager->effect()->node()->activeSelf());
    }
};

class CoinsRewardEffect : public ::testing::Test {
protected:
    // Log, time and random state are static, so they are reset first and each test starts from the
    // same point. Both type registrations come before the content is added and loaded, since the
    // template names its components by type.
    CoinsRewardEffect() {
        Engine::Log::clearForTests();
        Engine::Time::reset();
        Engine::Random::seed(3);
        Engine::registerEngineTypes(types);
        registerEffectTypes(types);
        library.addTemplateText("TestCoins", TEST_EFFECT);
        // The UI camera stands away from the origin and turned, so local and world space differ.
        library.addSceneText(
            "EffectScene",
            R"({"nodes": [{"name": "UICamera", "position": [4, 2, -3], "rotation": [0, 30, 0]}]})");
        runtime = std::make_unique<Engine::Runtime>(library);
        runtime->loadSceneNow("EffectScene");
        uiCamera = runtime->scene()->find("UICamera");
        // The scene has to be loaded by now: the manager gets the camera found in it as the parent
        // for the effect.
        manager = std::make_unique<CoinsRewardEffectManager>(templateRef("TestCoins"), uiCamera);
        caller->manager = manager.get();
    }

    // The reference holds a pointer to the definition inside the library, so it is usable only
    // while the library lives.
    Engine::TemplateRef templateRef(const std::string& name) { return {name, &library.templateDef(name)}; }

    void start(int coins, glm::vec3 target = {0, 0, 90}) {
        manager->startCoinsRewardEffect({0, 0, 90}, target, coins, caller);
    }
    // Call this only after a start that had a template; a manager that made no effect returns null
    // from effect(), which is dereferenced here.
    Engine::ParticleSystem& particles() { return *manager->effect()->particleSystem(); }

    // Steps until the caller has been told, at most `limit` frames; returns the frames stepped.
    int runToCompletion(int limit = 600) {
        int frames = 0;
        // Completions are compared with the count at entry, so the helper also works for the
        // second and later runs of one test. If the caller is never told, the loop stops at the
        // limit and returns it.
        const int before = caller->completions;
        while (caller->completions == before && frames < limit) {
            runtime->step();
            ++frames;
        }
        return frames;
    }

    // Declaration order matters: the library is built with the type registry and the runtime with
    // the library. Destruction runs backwards, so the manager goes before the runtime whose scene
    // holds its parent node.
    Engine::TypeRegistry types;
    Engine::ContentLibrary library{SKYLING_CONTENT_DIR, types};
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Node* uiCamera = nullptr;
    std::unique_ptr<CoinsRewardEffectManager> manager;
    std::shared_ptr<RecordingCaller> caller = std::make_shared<RecordingCaller>();
};

TEST_F(CoinsRewardEffect, ShowsAtMostEightyCoinsAndEndsOnceForEveryAmount) {
    struct Case {
        int reward;
        int shown;
    };
    // The amounts sit on both sides of the two bounds: 81 is cut to 80 while 80 passes unchanged,
    // and -5 is raised to 0. All of them run on one manager, so each later case also checks that
    // the burst count of the case before it is replaced.
    for (const Case c : {Case{500, 80}, Case{81, 80}, Case{80, 80}, Case{3, 3}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE("reward " + std::to_string(c.reward));
        const int completionsBefore = caller->completions;
        start(c.reward);
        EXPECT_EQ(particles().burst(0).count, c.shown);
        runtime->step();
        EXPECT_EQ(particles().particleCount(), c.shown) << "the whole burst comes in the first frame";
        runToCompletion();
        EXPECT_EQ(caller->completions, completionsBefore + 1);
        // Nothing more is reported while nothing plays.
        for (int i = 0; i < 30; ++i) runtime->step();
        // A finished run must not report again; the count is still one above its value before this
        // start after 30 idle frames.
        EXPECT_EQ(caller->completions, completionsBefore + 1);
    }
    EXPECT_EQ(uiCamera->childCount(), 1u) << "one effect object, reused";
}

TEST_F(CoinsRewardEffect, EndsInTheFirstFrameWithoutLiveCoinsAfterTheObjectWasDeactivated) {
    start(5);
    std::vector<bool> aliveAfterFrame;
    const int before = caller->completions;
    while (caller->completions == before && aliveAfterFrame.size() < 600) {
        runtime->step();
        // An inactive effect object is recorded as having no live coins, without asking its
        // particle system. The last entry therefore belongs to the frame of the report, and the
        // one before it to the last frame that still showed coins.
        aliveAfterFrame.push_back(manager->effect()->node()->activeSelf() ? particles().isAlive() : false);
    }
    ASSERT_EQ(caller->completions, 1);
    // Two entries are needed because the second to last one is read below.
    ASSERT_GE(aliveAfterFrame.size(), 2u);
    // Coins live one second: about 60 frames; the frame before the report still had coins.
    EXPECT_NEAR(static_cast<double>(aliveAfterFrame.size()), 60.0, 2.0);
    EXPECT_TRUE(aliveAfterFrame[aliveAfterFrame.size() - 2]);
    EXPECT_EQ(particles().particleCount(), 0);
    EXPECT_EQ(caller->effectActiveAtCompletion, std::vector<bool>{false});
    EXPECT_FALSE(manager->effect()->node()->activeSelf());
    // Only the fixture's own pointer is left, so the manager has dropped its share and cannot keep
    // a finished caller alive.
    EXPECT_EQ(caller.use_count(), 1) << "the caller is let go once told";
}

TEST_F(CoinsRewardEffect, ZeroCoinsStillEndOnceInTheNextFrame) {
    start(0);
    EXPECT_EQ(caller->completions, 0) << "never inside the start";
    // A return of 1 means the first stepped frame already reported, although no coin ever lived.
    EXPECT_EQ(runToCompletion(), 1);
    EXPECT_EQ(caller->effectActiveAtCompletion, std::vector<bool>{false});
}

TEST_F(CoinsRewardEffect, IsMadeOnceUnderTheParentOnTheUiLayer) {
    start(3);
    Engine::Node* effect = manager->effect()->node();
    EXPECT_EQ(effect->parent(), uiCamera);
    EXPECT_EQ(effect->layer(), 5);
    EXPECT_EQ(effect->localPosition(), glm::vec3(0, 0, 90));
    runToCompletion();

    // The effect is moved away from the start position passed below. If a later start placed it
    // again, it would be back at (0, 0, 90) instead of staying at (1, 1, 80).
    effect->setLocalPosition({1, 1, 80});
    manager->startCoinsRewardEffect({0, 0, 90}, {0, 0, 90}, 3, caller);
    EXPECT_EQ(manager->effect()->node(), effect);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->localPosition(), glm::vec3(1, 1, 80)) << "a later start reuses it where it is";
    EXPECT_EQ(uiCamera->childCount(), 1u);
}

TEST_F(CoinsRewardEffect, CoinsLandOnTheTargetAsTheirLivesEnd) {
    const glm::vec3 target{-12, 30, 95};
    start(5, target);
    Engine::Node* coins = particles().node();
    // Origin and target are both world positions. The particles are simulated in local space, so
    // each one is converted with transformPoint before distances are taken.
    const glm::vec3 origin = coins->position();
    std::vector<Engine::ParticleSystem::Particle> buffer(5);
    float lastDistance = glm::distance(origin, target);
    bool movedEarly = false;
    bool approached = true;
    float finalDistance = lastDistance;
    // A life of one second is about 60 frames, so 59 frames stop just short of the end, while all
    // five coins can still be read.
    for (int frame = 0; frame < 59; ++frame) {
        runtime->step();
        const int n = particles().getParticles(buffer.data(), 5);
        ASSERT_EQ(n, 5);
        const glm::vec3 world = coins->transformPoint(buffer[0].position);
        const float distance = glm::distance(world, target);
        const float lifeLeft = buffer[0].remainingLifetime / buffer[0].startLifetime;
        // The pull begins with 30 % of the life left, around frame 42 of 60. The check stops at
        // 0.31 so that a frame right at the boundary does not count as early, and the small
        // distance allows for float rounding.
        if (lifeLeft > 0.31f && glm::distance(world, origin) > 1e-3f) movedEarly = true;
        if (lifeLeft < 0.3f && distance > lastDistance + 1e-4f) approached = false;
        lastDistance = distance;
        finalDistance = distance;
    }
    EXPECT_FALSE(movedEarly) << "free for the first 70 % of the life";
    EXPECT_TRUE(approached) << "only closer in the last 30 %";
    EXPECT_LT(finalDistance, 1.0f) << "on the target as the life ends (started "
                                   << glm::distance(origin, target) << " away)";
}

TEST_F(CoinsRewardEffect, AStartWhileRunningTellsOnlyTheNewCaller) {
    auto first = caller;
    start(5);
    // Twenty frames are about a third of a coin's life, so the first run is still going when the
    // second start comes.
    for (int i = 0; i < 20; ++i) runtime->step();
    auto second = std::make_shared<RecordingCaller>();
    second->manager = manager.get();
    manager->startCoinsRewardEffect({0, 0, 90}, {0, 0, 90}, 3, second);
    // Long enough for both runs to have ended, so a late report to the first caller would show up
    // here.
    for (int i = 0; i < 200; ++i) runtime->step();
    EXPECT_EQ(first->completions, 0);
    EXPECT_EQ(second->completions, 1);
}

TEST_F(CoinsRewardEffect, WithoutATemplateTheCallerIsToldAtOnce) {
    CoinsRewardEffectManager bare(Engine::TemplateRef{}, uiCamera);
    struct Counter : CoinsRewardEffectCallback {
        int completions = 0;
        void onCoinsRewardEffectComplete() override { ++completions; }
    };
    auto counter = std::make_shared<Counter>();
    bare.startCoinsRewardEffect({0, 0, 90}, {0, 0, 90}, 10, counter);
    // With an empty template the callback runs inside the start call itself, with no frame
    // stepped. With a template it comes in a later frame at the earliest.
    EXPECT_EQ(counter->completions, 1) << "a sequence waiting for the coins goes on";
    EXPECT_EQ(bare.effect(), nullptr);
}

}  // namespace
