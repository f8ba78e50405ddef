/*
 * Tests the balloons lying on a level, both the line that creates them and the factory that draws
 * their colours. The line test goes through the scene's frames, because the line fills itself when
 * it starts, while the colour tests call the factory directly.
 */
#include "BalloonsSceneFixture.h"

#include "engine/render/LineRenderer.h"
#include "game/balloons/BalloonPlatformLineScript.h"

#include <map>

namespace BalloonsTesting {
namespace {

using BalloonPickUps = BalloonsScene;

TEST_F(BalloonPickUps, ALineFillsItselfWhenTheSceneStarts) {
    struct Case {
        int count;
        size_t expectedChildren;
    };
    const Case cases[] = {{0, 0}, {-2, 0}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        Engine::Node* line = Engine::Instantiator::instantiate(
            library, library.templateDef("BalloonPlatformLine"), *scene, nullptr);
        // The pose and count are set before the first frame runs, as the line reads its count when
        // it starts. A negative count gives an empty line, just like 0.
        line->setPosition({2.4f, 1.0f, 30.0f});
        line->setEulerAngles({0.0f, 90.0f, 0.0f});
        auto* script = line->getComponent<BalloonPlatformLineScript>();
        script->numberOfBalloons = c.count;
        frames(1);
        EXPECT_EQ(script->balloonsFactoryScript, factory);
        ASSERT_EQ(line->childCount(), c.expectedChildren) << "count " << c.count;
        for (size_t i = 0; i < line->childCount(); ++i) {
            Engine::Node* n = line->child(i);
            // Balloons sit 1.2 apart along the line's local z and 0.5 above it. For the third that
            // is 2.4 along, which the quarter turn makes world x = 4.8.
            EXPECT_EQ(n->localPosition(), glm::vec3(0.0f, 0.5f, 1.2f * static_cast<float>(i)));
            auto* b = n->getComponent<BalloonScript>();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->status, BalloonStatus::Initial);
            EXPECT_EQ(b->playerCollisionCallback, nullptr);
            EXPECT_EQ(b->parentScript, nullptr);
            EXPECT_EQ(b->balloonLineRenderer->positionCount(), 0);
            EXPECT_FALSE(b->oscilate);
        }
        if (c.count == 3) {
            // Along the line's own forward axis, here world +x.
            const glm::vec3 last = line->child(2)->position();
            EXPECT_NEAR(last.x, 2.4f + 2.4f, 1e-5f);
            EXPECT_NEAR(last.y, 1.5f, 1e-5f);
            EXPECT_NEAR(last.z, 30.0f, 1e-5f);
        }
        frames(10);
        EXPECT_EQ(line->childCount(), c.expectedChildren) << "a line acts once";
    }
}

TEST_F(BalloonPickUps, EveryColourIsAsLikelyAsAnyOther) {
    Engine::Node* parent = scene->createNode("Many");
    std::map<std::string, int> counts;
    constexpr int N = 5000;
    for (int i = 0; i < N; ++i) {
        BalloonScript* b = factory->createRandomBalloon(parent, {0.0f, 0.0f, 0.0f});
        ++counts[b->node()->name()];
    }
    // Checked before the loop, because counts[name] would quietly add a missing colour with a
    // count of 0.
    ASSERT_EQ(counts.size(), 5u);
    for (const char* name :
         {"Balloon_Red", "Balloon_Blue", "Balloon_Green", "Balloon_Yellow", "Balloon_Purple"}) {
        // Expected 1000 each, standard deviation about 28.
        EXPECT_NEAR(counts[name], N / 5, 140) << name;
    }
}

TEST_F(BalloonPickUps, TheFactorySaysWhichTemplateIsMissing) {
    factory->greenBalloonTemplate = {};
    Engine::Node* parent = scene->createNode("Many");
    try {
        // Only one of the five colours is missing, so it takes a draw of green to throw. Missing
        // it 200 times in a row has a chance of 0.8 to the power of 200, practically none.
        for (int i = 0; i < 200; ++i) factory->createRandomBalloon(parent, {0.0f, 0.0f, 0.0f});
        ADD_FAILURE() << "the missing template was never drawn or was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("greenBalloonTemplate is not set"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace BalloonsTesting
