/*
 * Covers the character model and its hand, the reports made on contacts, and the progress
 * percentage. Small scenes are built from text templates or bare nodes, init sets the player up in
 * them, and the results are read from the player, from the calls the fixture's callback recorded,
 * from the player's record or from the log. Contacts are fed straight into onTriggerEnter, so no
 * physics step is involved. The progress tests do run frames, but in a level state that leaves the
 * character where the test put it.
 */
#include "engine/core/WeakRef.h"
#include "engine/world/Collider.h"
#include "game/balloons/BalloonScript.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/FansLineScript.h"
#include "game/hazards/GemScript.h"
#include "game/hazards/LevelEndScript.h"
#include "tests/player/PlayerSceneFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using Skyling::Model::PlayerEnum;
using Skyling::PlayerNS::PlayerManagerScript;
using Strings = std::vector<std::string>;

// Matches a part of a line, so callers can leave out whatever the log puts around the message.
bool logged(const std::string& text) {
    const auto& lines = Engine::Log::lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != l.npos; });
}

// Adds two templates beside the fixture's own: one with its hand on the other side and no scale,
// so a swap shows in the hand position, and one with an Animator but no hand.
class PlayerCharacter : public PlayerSceneFixture {
protected:
    PlayerCharacter() {
        library.addTemplateText("OtherChar", R"({"name": "OtherChar", "components": [{"type": "Animator"}],
            "children": [{"name": "hand.L", "position": [0.2, 1.4, 0]}]})");
        library.addTemplateText("Handless", R"({"name": "Handless", "components": [{"type": "Animator"}]})");
    }
};

// Level objects whose own behaviours are not under test here: kept under an
// inactive holder, so only their type and place in the tree matter.
class PlayerContacts : public PlayerSceneFixture {
protected:
    PlayerContacts() { holder->setActive(false); }

    // Without a parent the node goes under the inactive holder; a node given a parent from the
    // same tree is inactive along with it.
    Engine::Node* object(const char* name, int layer, Engine::Node* parent = nullptr) {
        Engine::Node* n = scene.createNode(name, parent ? parent : holder);
        n->setLayer(layer);
        return n;
    }
    Engine::Collider& colliderOn(Engine::Node* n) { return *n->addComponent<Engine::BoxCollider>(); }

    // Initialised before the constructor body runs, which is why the body can already deactivate
    // it.
    Engine::Node* holder = scene.createNode("Level");
};

// Measures progress along z. It reuses the inactive holder for the level end, which is then found
// by its component and not through its own behaviour.
class PlayerProgress : public PlayerContacts {
protected:
    LevelEndScript* levelEndAt(float objectZ) {
        Engine::Node* n = object("LevelEnd", 20);
        n->setPosition({0, 0, objectZ});
        return n->addComponent<LevelEndScript>();
    }
    // The percentage is refreshed by a frame, so moving the node alone would leave the old value
    // in the record.
    float progressAt(float z) {
        playerNode->setPosition({0, 0, z});
        frame();
        return record().distanceTravelledPercentage;
    }
};

}  // namespace

TEST_F(PlayerCharacter, FindDeepChildIsBreadthFirstWithExactNames) {
    Engine::Node* root = scene.createNode("Root");
    // The calls nest from the inside out: X goes under the root, Y under X and the hand under Y,
    // three levels down. X is made before Z and is therefore the root's first child.
    Engine::Node* deep = scene.createNode("hand.L", scene.createNode("Y", scene.createNode("X", root)));
    Engine::Node* z = scene.createNode("Z", root);
    // The near misses, a longer name and one in another case, come before the exact name, so a
    // prefix search or one that ignores case would return the wrong node.
    scene.createNode("hand.L.001", z);
    scene.createNode("hand.l", z);
    Engine::Node* shallow = scene.createNode("hand.L", z);

    EXPECT_EQ(PlayerManagerScript::findDeepChild(root, "hand.L"), shallow)
        << "a shallower match in a later branch wins over a deeper one in an earlier branch";
    // Starting at X, the search cannot reach the shallower hand under Z.
    EXPECT_EQ(PlayerManagerScript::findDeepChild(z->parent()->child(0), "hand.L"), deep);
    EXPECT_EQ(PlayerManagerScript::findDeepChild(root, "Root"), root) << "the parent itself is tested first";
    EXPECT_EQ(PlayerManagerScript::findDeepChild(root, "hand"), nullptr);
    EXPECT_EQ(PlayerManagerScript::findDeepChild(nullptr, "hand.L"), nullptr);
}

TEST_F(PlayerCharacter, FactoryPicksTheTemplateAndFallsBackToTheFirst) {
    factory->char2Template = templateRef("OtherChar");
    Engine::Node* parent = scene.createNode("Parent");
    parent->setPosition({10, 0, 0});
    struct Case {
        PlayerEnum character;
        const char* expected;
    };
    // None, a character whose template is empty and a value outside the named ones all end at the
    // first template, so a bad saved choice still gives a character.
    const Case cases[] = {
        {PlayerEnum::None, "TestChar"},   {PlayerEnum::Char1, "TestChar"},
        {PlayerEnum::Char2, "OtherChar"}, {PlayerEnum::Char5, "TestChar"},  // not made yet: empty template
        {PlayerEnum::Char9, "TestChar"},  {static_cast<PlayerEnum>(42), "TestChar"}};
    for (const Case& c : cases) {
        Engine::Node* made = factory->createCharacter(c.character, parent);
        ASSERT_NE(made, nullptr) << toString(c.character);
        EXPECT_EQ(made->name(), c.expected) << toString(c.character);
        EXPECT_EQ(made->parent(), parent);
        EXPECT_EQ(made->localPosition(), glm::vec3(0.0f))
            << "placed at the parent whatever the template says";
    }
    EXPECT_EQ(factory->createCharacter(PlayerEnum::None, parent)->localScale(), glm::vec3(2.0f))
        << "the template's other local values are kept";

    // With the first template empty too there is nothing left to fall back to, so the result is
    // null and callers must be ready for it.
    factory->char1Template = {};
    EXPECT_EQ(factory->createCharacter(PlayerEnum::Char1, parent), nullptr);
    EXPECT_TRUE(logged("char1Template is not set"));
}

TEST_F(PlayerCharacter, SelectedCharacterIsMadeAndReplacedUnderTheCharacterParent) {
    factory->char2Template = templateRef("OtherChar");
    model.gameSettings.currentItem = 0;
    init({1, 0, 3});
    Engine::Node* first = player->characterInstance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "TestChar");
    EXPECT_EQ(first->parent(), player->characterParent);
    EXPECT_EQ(player->characterAnimator, first->getComponent<Engine::Animator>());
    ASSERT_NE(player->characterHand, nullptr);
    EXPECT_TRUE(player->characterHand->isDescendantOf(first));
    // Hand at (-0.3, 1.5) in the model, scaled by 2, less the strings' offset.
    const glm::vec3 hand = player->getPlayerHandPosition();
    // The x works out as 1 - 0.3 * 2 - 0.09 = 0.31 and the height as 1.5 * 2 = 3; the offset is
    // applied in world units, after the scale.
    EXPECT_NEAR(hand.x, 1 - 0.6f - 0.09f, 1e-5f);
    EXPECT_NEAR(hand.y, 3.0f, 1e-5f);
    EXPECT_NEAR(hand.z, 3.0f, 1e-5f);

    // The weak reference turns false when the node is gone, so the test can ask without touching
    // the old pointer.
    Engine::WeakRef<Engine::Node> old(first);
    player->setPlayerCharacter(PlayerEnum::Char2);  // chosen in the shop
    // Destruction is deferred; the old node has to be flushed out before the child count below can
    // be 1.
    scene.flushDestroyed();
    EXPECT_FALSE(old);
    ASSERT_EQ(player->characterParent->childCount(), 1u);
    Engine::Node* second = player->characterParent->child(0);
    EXPECT_EQ(player->characterInstance, second);
    EXPECT_EQ(second->name(), "OtherChar");
    EXPECT_EQ(player->characterAnimator, second->getComponent<Engine::Animator>());
    ASSERT_NE(player->characterHand, nullptr);
    EXPECT_TRUE(player->characterHand->isDescendantOf(second));
    // This template has no scale, so the hand's 0.2 counts as it is: 1 + 0.2 - 0.09 = 1.11.
    EXPECT_NEAR(player->getPlayerHandPosition().x, 1 + 0.2f - 0.09f, 1e-5f);
}

TEST_F(PlayerCharacter, ACharacterWithoutAHandIsReported) {
    factory->char1Template = templateRef("Handless");
    init({2, 0, 0});
    EXPECT_EQ(player->characterHand, nullptr);
    EXPECT_TRUE(logged("has no node named \"hand.L\""));
    // Without a hand the character's own position stands in, still less the offset: 2 - 0.09 =
    // 1.91.
    EXPECT_NEAR(player->getPlayerHandPosition().x, 2 - 0.09f, 1e-6f);
}

TEST_F(PlayerContacts, ReportsByTheLayerOfTheOtherObjectInEveryState) {
    Engine::Node* balloonNode = object("Balloon", 11);
    auto* balloon = balloonNode->addComponent<Skyling::PlayerBalloons::BalloonScript>();
    Engine::Node* gemNode = object("Gem", 17);
    auto* gem = gemNode->addComponent<GemScript>();
    Engine::Node* wall = object("Wall", 15);
    Engine::Node* buttonRoot = object("Button", 12);
    auto* button = buttonRoot->addComponent<CubeButtonScript>();
    Engine::Node* buttonTop = object("Top", 12, buttonRoot);
    // Both the outer node and the row carry a FansLineScript. From the blade the search climbs
    // over the fan to the row and must stop there, not go on to the outer one.
    Engine::Node* fanRows = object("FanRows", 13);
    fanRows->addComponent<FansLineScript>();
    Engine::Node* fanRow = object("FanRow", 13, fanRows);
    auto* fanLine = fanRow->addComponent<FansLineScript>();
    Engine::Node* fanBlade = object("Blade", 13, object("Fan", 13, fanRow));
    Engine::Node* levelEndNode = object("LevelEnd", 20);
    auto* levelEnd = levelEndNode->addComponent<LevelEndScript>();
    Engine::Node* finishLine = object("FinishLine", 20, levelEndNode);
    Engine::Node* spike = object("Spike", 14);
    Engine::Node* ground = object("Ground", 0);
    init({0, 0, 0});

    struct Case {
        const char* what;
        Engine::Node* other;
        Strings calls;
        const void* subject;
    };
    const Case cases[] = {
        {"balloon pick-up", balloonNode, {"balloon"}, balloon},
        {"gem", gemNode, {"gem"}, gem},
        {"wall", wall, {"levelFailed"}, nullptr},
        {"cube-wall button, on the node", buttonRoot, {"cubeButton"}, button},
        {"cube-wall button, from a child", buttonTop, {"cubeButton"}, button},
        {"fan row: the nearest ancestor's", fanBlade, {"fanLine"}, fanLine},
        {"level end, on the node", levelEndNode, {"levelCompleted"}, levelEnd},
        {"level end, from a child", finishLine, {"levelCompleted"}, levelEnd},
        {"spikes are the balloons' business", spike, {}, nullptr},
        {"any other layer", ground, {}, nullptr},
    };
    for (const Case& c : cases) colliderOn(c.other);
    // The reports do not depend on the level state; whoever receives them has to decide whether a
    // contact still matters.
    for (const LevelState state : {LevelState::LevelLoaded, LevelState::LevelPlaying, LevelState::LevelFailed,
                                   LevelState::LevelCompleted}) {
        model.levelState = state;
        for (const Case& c : cases) {
            // The recorder keeps adding to its lists, so they are emptied before each contact.
            callback.calls.clear();
            callback.subjects.clear();
            player->onTriggerEnter(*c.other->getComponent<Engine::Collider>());
            EXPECT_EQ(callback.calls, c.calls) << c.what << " in " << toString(state);
            // A wall is reported without an object, so there is no subject to compare.
            if (!c.calls.empty() && c.subject) {
                EXPECT_EQ(callback.subjects, std::vector<const void*>{c.subject}) << c.what;
            }
        }
    }
}

TEST_F(PlayerContacts, AContactWithoutItsComponentIsLoggedNotReported) {
    init({0, 0, 0});
    // These are the layers whose report needs a component. Layer 15 is left out because a wall is
    // reported without one, and layer 14 because it is not reported at all.
    for (const int layer : {11, 12, 13, 17, 20}) {
        Engine::Node* bare = object("Bare", layer);
        player->onTriggerEnter(colliderOn(bare));
    }
    EXPECT_TRUE(callback.calls.empty());
    EXPECT_TRUE(logged("Contact with \"Bare\" on layer 13 ignored: no FansLineScript"));
}

TEST_F(PlayerProgress, PercentageFromStartToLevelEndClamped) {
    model.levelState = LevelState::LevelCompleted;  // nothing moves the character but the test
    init({0, 0, 0}, levelEndAt(130));               // the level end lies 30 before its object
    struct Case {
        float z, percent;
    };
    // The track is 130 - 30 = 100 long, so z reads directly as the percentage. Going from 50 back
    // to 0 shows that the value follows the present position and is not the furthest one reached.
    const Case cases[] = {{50, 50}, {0, 0}, {-5, 0}, {25, 25}, {100, 100}, {120, 100}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(progressAt(c.z), c.percent) << "z " << c.z;
}

TEST_F(PlayerProgress, NoLevelEndMeasuresToZAtZeroAndNoDistanceGivesZeroNeverNaN) {
    model.levelState = LevelState::LevelCompleted;
    init({0, 0, -20});
    struct Case {
        float z, percent;
    };
    // From -20 to 0 the way is 20 long, so z -10 is 10 / 20, or 50 percent.
    for (const Case c : {Case{-30, 0}, Case{-20, 0}, Case{-10, 50}, Case{0, 100}, Case{50, 100}})
        EXPECT_FLOAT_EQ(progressAt(c.z), c.percent) << "no level end, z " << c.z;

    init({0, 0, 0});  // no level end, starting at z = 0
    EXPECT_EQ(progressAt(10.0f), 0.0f);

    // The end is 30 - 30 = 0, the same z as the start, so the distance to divide by is zero.
    init({0, 0, 0}, levelEndAt(30));  // the level end at the start's z
    // At 0 an unguarded division would be 0 / 0, which is NaN, and on either side it would be
    // infinite with a different sign.
    for (const float z : {-5.0f, 0.0f, 5.0f}) {
        const float percent = progressAt(z);
        EXPECT_FALSE(std::isnan(percent));
        EXPECT_EQ(percent, 0.0f) << "start and end at one z, character at " << z;
    }
}
