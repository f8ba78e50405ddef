/*
 * Checks that the Char1 and Player templates in the content folder hold the parts the player code
 * relies on. The fixture makes that folder's library current and leaves a scene build open; a test
 * instantiates templates under the level node, ends the build and inspects the result. The Player
 * test also initialises the player with a factory and a recording callback, then runs a physics
 * step to see a wall contact arrive as a report.
 */
#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "engine/world/SceneSystems.h"
#include "game/core/GameModel.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerTypes.h"
#include "game/visuals/VisualTypes.h"
#include "tests/player/RecordingCollisionCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Skyling::PlayerNS::PlayerManagerScript;

class PlayerTemplates : public ::testing::Test {
protected:
    // The build is still open on return, so each test adds its nodes and then calls endBuild
    // itself.
    PlayerTemplates() {
        Engine::registerEngineTypes(types);
        registerPlayerTypes(types);
        registerVisualTypes(types);
        Engine::ContentLibrary::setCurrent(&library);
        scene.beginBuild();
        levelRoot = scene.createNode("Level");
    }
    // library is a member, so the global pointer to it is cleared before it is destroyed.
    ~PlayerTemplates() override { Engine::ContentLibrary::setCurrent(nullptr); }

    Engine::Node* make(const std::string& name) {
        const Engine::TemplateRef ref{name, &library.templateDef(name)};
        return Engine::instantiate(ref, levelRoot);
    }

    Engine::TypeRegistry types;
    Engine::ContentLibrary library{SKYLING_CONTENT_DIR, types};
    Engine::Scene scene{"Templates"};
    Engine::Node* levelRoot = nullptr;
};

}  // namespace

TEST_F(PlayerTemplates, Char1HasTheAnimatorParametersAndARaisedLeftHand) {
    Engine::Node* character = make("Char1");
    scene.endBuild();
    auto* animator = character->getComponent<Engine::Animator>();
    // ASSERT stops the test before a null pointer is used below, while EXPECT in the loop lets one
    // run name each missing parameter.
    ASSERT_NE(animator, nullptr);
    for (const char* parameter : {"run", "fall", "dance", "deadGround", "deadAir"})
        EXPECT_TRUE(animator->hasParameter(parameter)) << parameter;

    Engine::Node* hand = PlayerManagerScript::findDeepChild(character, "hand.L");
    ASSERT_NE(hand, nullptr);
    Engine::Node* head = Skyling::PlayerNS::PlayerManagerScript::findDeepChild(character, "Head");
    ASSERT_NE(head, nullptr);
    EXPECT_LT(hand->position().x, -0.3f) << "at the left side of the body";
    EXPECT_GT(hand->position().y, head->position().y) << "raised, holding the strings";
}

TEST_F(PlayerTemplates, PlayerIsATriggerBodyOnThePlayerLayerAndMakesItsCharacter) {
    Engine::Node* playerNode = make("Player");
    Engine::Node* factoryNode = scene.createNode("CharacterFactory");
    auto* factory = factoryNode->addComponent<CharacterFactoryScript>();
    factory->char1Template = {"Char1", &library.templateDef("Char1")};
    scene.endBuild();

    // PlayerSceneFixture sets the same layer number by hand on the player it builds, so the two
    // have to change together.
    EXPECT_EQ(playerNode->layer(), 10);
    EXPECT_NE(playerNode->getComponent<Engine::Rigidbody>(), nullptr);
    auto* trigger = playerNode->getComponent<Engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);

    auto* player = playerNode->getComponent<PlayerManagerScript>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->characterParent, nullptr);
    EXPECT_EQ(player->characterParent->name(), "CharacterParent");
    ASSERT_NE(player->dustParticleSystem, nullptr);
    ASSERT_NE(player->flyParticleSystem, nullptr);
    // Both fields would also be non-null if they named the same system, so they are compared with
    // each other too.
    EXPECT_NE(player->dustParticleSystem, player->flyParticleSystem);
    EXPECT_FALSE(player->dustParticleSystem->isPlaying()) << "not playing on awake";
    EXPECT_FALSE(player->flyParticleSystem->isPlaying()) << "not playing on awake";

    Skyling::Model::GameModel model;
    // Only char1Template is set on the factory, yet a character with an animator and a hand is
    // expected below although item 3 is selected.
    model.gameSettings.currentItem = 3;  // a character whose model comes later
    RecordingCollisionCallback callback;
    player->onLevelInit(&model, &callback, factory, nullptr);
    ASSERT_NE(player->characterInstance, nullptr);
    EXPECT_EQ(player->characterInstance->parent(), player->characterParent);
    EXPECT_NE(player->characterAnimator, nullptr);
    EXPECT_NE(player->characterHand, nullptr);

    // A wall overlapping the character's trigger: the physics step reaches the controller.
    Engine::Node* wall = scene.createNode("Wall");
    wall->setLayer(15);
    wall->setPosition({0, 1, 0});
    // Centred on the node at (0, 1, 0), the box spans x -2 to 2, y -1 to 3 and z -0.25 to 0.25.
    wall->addComponent<Engine::BoxCollider>()->size = {4, 4, 0.5f};
    Engine::SceneSystems::of(scene).physicsStep(scene);
    // The whole list is compared, so a repeated report or one of another kind fails the test too.
    EXPECT_EQ(callback.calls, std::vector<std::string>{"levelFailed"});
}
