/*
 * Builds gem lines and level ends in a test scene, steps it frame by frame and checks the numbers
 * that come out. The gem tests reach their gems through a line's children, because the line
 * creates them itself once the scene has been stepped after placing. The level end tests need no
 * stepping: they set up the node's transform first and then ask the script directly. Expected
 * times assume 60 steps a second.
 */
#include "HazardsSceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "game/hazards/GemPlatformLineScript.h"
#include "game/hazards/GemScript.h"
#include "game/hazards/LevelEndScript.h"

#include <glm/gtc/quaternion.hpp>

using namespace HazardsTesting;

namespace {

using GemsAndLevelEnd = HazardsScene;

}  // namespace

TEST_F(GemsAndLevelEnd, AGemLineHoldsItsGemsSpacedAlongZ) {
    struct Case {
        int gems;
        size_t expected;
    };
    // Zero and negative counts both leave the line empty. With 5 gems the last one, i = 4, sits at
    // local z 4.8.
    for (const Case c : {Case{0, 0}, Case{-3, 0}, Case{2, 2}, Case{5, 5}}) {
        SCOPED_TRACE("numberOfGems " + std::to_string(c.gems));
        Engine::Node* line =
            place(R"({"template": "GemLine", "fields": {"GemPlatformLineScript": {"numberOfGems": )" +
                      std::to_string(c.gems) + "}}}",
                  {1.2f, 3.0f, 40.0f});
        frames(1);
        ASSERT_EQ(line->childCount(), c.expected);
        for (size_t i = 0; i < c.expected; ++i) {
            const Engine::Node* gem = line->child(i);
            EXPECT_NE(gem->getComponent<GemScript>(), nullptr);
            EXPECT_NEAR(
                glm::distance(gem->localPosition(), glm::vec3(0.0f, 0.3f, 1.2f * static_cast<float>(i))),
                0.0f, 1e-5f);
        }
    }
}

TEST_F(GemsAndLevelEnd, AGemSpinsAndIsGoneHalfASecondAfterItsCollection) {
    Engine::Node* line =
        place(R"({"template": "GemLine", "fields": {"GemPlatformLineScript": {"numberOfGems": 1}}})",
              {0.0f, 0.0f, 10.0f});
    frames(1);
    auto* gem = line->child(0)->getComponent<GemScript>();
    ASSERT_EQ(gem->gem, gem->node()->child(0)) << "the visible part is the first child";
    const glm::quat before = gem->gem->localRotation();
    frames(12);  // 150 degrees a second: 30 degrees
    const glm::quat expected = before * glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same turn, so the absolute value of the dot product is
    // compared with 1.
    EXPECT_GT(std::fabs(glm::dot(gem->gem->localRotation(), expected)), 0.99999f);

    // The weak reference turns false once the gem is destroyed, so the test can ask about it
    // without touching a dead object.
    Engine::WeakRef<GemScript> ref(gem);
    gem->collectGem();
    EXPECT_TRUE(gem->explodeParticleSystem->isPlaying());
    EXPECT_EQ(gem->explodeAnimator->triggerHistory(), std::vector<std::string>{"collect"});
    frames(10);
    ASSERT_TRUE(ref);
    ref->collectGem();  // touched again while it bursts: no second removal to trip over
    // 10 + 19 = 29 steps since the first collection, and the next makes 30, or 0.5 s. The second
    // call must not restart that delay.
    frames(19);
    ASSERT_TRUE(ref) << "still there just before 0.5 s";
    frames(1);
    EXPECT_FALSE(ref);
    frames(30);
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
}

TEST_F(GemsAndLevelEnd, MultiplierBandsBehindALevelEndAtZ100) {
    Engine::Node* node = scene->createNode("LevelEnd");
    node->setPosition({4.0f, -16.0f, 100.0f});
    auto* levelEnd = node->addComponent<LevelEndScript>();
    struct Case {
        float z;
        int multiplier;
    };
    // Bands are 2 units deep and include their far edge: 88.0 still gives 2 and 88.1 gives 3. They
    // start 14 before the object and end 12 past it, where the value jumps from 14 to 20.
    for (const Case c :
         {Case{-50.0f, 1}, Case{86.0f, 1}, Case{86.5f, 2}, Case{88.0f, 2}, Case{88.1f, 3}, Case{90.0f, 3},
          Case{100.0f, 8}, Case{110.5f, 14}, Case{112.0f, 14}, Case{112.1f, 20}, Case{500.0f, 20}})
        EXPECT_EQ(levelEnd->getMultiplier(c.z), c.multiplier) << "z = " << c.z;
}

TEST_F(GemsAndLevelEnd, LevelEndPositionIsThirtyBackAlongWorldZWhateverTheRotation) {
    Engine::Node* parent = scene->createNode("Course");
    parent->setPosition({0.0f, 2.0f, 50.0f});
    // The quarter turn carries the child's local z offset onto world x, so a result based on local
    // z or on the node's own forward would miss.
    parent->setEulerAngles({0.0f, 90.0f, 0.0f});
    Engine::Node* node = scene->createNode("LevelEnd", parent);
    node->setLocalPosition({3.0f, 1.0f, 40.0f});
    node->setLocalEulerAngles({15.0f, -60.0f, 5.0f});
    auto* levelEnd = node->addComponent<LevelEndScript>();

    const glm::vec3 world = node->position();
    EXPECT_NEAR(glm::distance(levelEnd->getLevelEndPosition(), world - glm::vec3(0.0f, 0.0f, 30.0f)), 0.0f,
                1e-4f);
    // The bands follow the object's world z too.
    EXPECT_EQ(levelEnd->getMultiplier(world.z - 14.05f), 1);
    EXPECT_EQ(levelEnd->getMultiplier(world.z - 13.9f), 2);
    EXPECT_EQ(levelEnd->getMultiplier(world.z + 12.5f), 20);
}
