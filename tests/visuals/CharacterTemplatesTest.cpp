/*
 * Checks the characters as their templates make them, without running a frame. Most tests go
 * through CHARACTERS, make each one under the stage and look at its nodes, its meshes or its
 * definition in the library; the last one goes through the character factory instead. Characters
 * made in a loop stay in the scene together, so each search or measurement starts from the root of
 * the character in question.
 */
#include "VisualsSceneFixture.h"

#include "engine/animation/Animator.h"
#include "game/core/PlayerEnum.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/visuals/CharacterRigScript.h"

#include <map>
#include <set>
#include <string_view>
#include <tuple>

namespace VisualsTesting {
namespace {

using Skyling::PlayerNS::PlayerManagerScript;
using Skyling::Visuals::CharacterRigScript;
using Colour = std::tuple<int, int, int>;

// Where every character holds the balloon strings.
const glm::vec3 HAND_PLACE(-0.3f, 1.75f, 0.0f);

using CharacterTemplates = VisualsScene;

TEST_F(CharacterTemplates, EveryCharacterHasItsAnimatorRigAndARaisedBalloonHand) {
    glm::vec3 firstHand(0.0f);
    for (const char* name : CHARACTERS) {
        SCOPED_TRACE(name);
        Engine::Node* character = make(name);
        auto* animator = character->getComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr) << "the animator is on the root";
        for (const char* parameter : {"run", "fall", "dance", "deadGround", "deadAir"})
            EXPECT_TRUE(animator->hasParameter(parameter)) << parameter;

        auto* rig = character->getComponent<CharacterRigScript>();
        ASSERT_NE(rig, nullptr);
        // The pivots are checked for null first because the lines below call methods on several of
        // them.
        for (Engine::Node* pivot : {rig->rig, rig->hips, rig->head, rig->armL, rig->armR, rig->legL,
                                    rig->legR, rig->shinL, rig->shinR})
            ASSERT_NE(pivot, nullptr);
        // A shin has to hang below its leg in the tree, or it would stay behind when the leg
        // swings.
        EXPECT_TRUE(rig->shinL->isDescendantOf(rig->legL));
        EXPECT_TRUE(rig->shinR->isDescendantOf(rig->legR));

        Engine::Node* hand = PlayerManagerScript::findDeepChild(character, "hand.L");
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->isDescendantOf(rig->armL)) << "the rig holds the balloon arm up";
        EXPECT_LT(glm::distance(hand->position(), HAND_PLACE), 0.1f);
        // The loop begins with CHARACTERS[0], so the reference is set before its first use and the
        // first character is compared with itself.
        if (std::string_view(name) == CHARACTERS[0]) firstHand = hand->position();
        // Tighter than the check against HAND_PLACE, which alone would let two hands lie almost
        // 0.2 apart.
        EXPECT_LT(glm::distance(hand->position(), firstHand), 0.02f) << "the cluster hangs at the same place";
    }
}

TEST_F(CharacterTemplates, EveryCharacterStandsOnItsFeetFacingForwardAtAboutTheSameHeight) {
    for (const char* name : CHARACTERS) {
        SCOPED_TRACE(name);
        Engine::Node* character = make(name);
        // The box is in world space, so the heights below hold only while the stage and the
        // character's root are at ground level.
        const Bounds b = meshBounds(character);
        EXPECT_NEAR(b.min.y, 0.0f, 0.02f) << "feet on the ground";
        EXPECT_GE(b.max.y, 1.7f);
        EXPECT_LE(b.max.y, 1.95f);
        EXPECT_LT(b.max.x - b.min.x, 1.1f);
        for (const char* foot : {"FootL", "FootR"}) {
            Engine::Node* f = PlayerManagerScript::findDeepChild(character, foot);
            ASSERT_NE(f, nullptr) << foot;
            EXPECT_GT(f->position().z, 0.0f) << foot << ": toes point along +z";
        }
        Engine::Node* handL = PlayerManagerScript::findDeepChild(character, "hand.L");
        Engine::Node* handR = PlayerManagerScript::findDeepChild(character, "hand.R");
        ASSERT_NE(handR, nullptr);
        EXPECT_LT(handL->position().x, handR->position().x) << "the left hand is on the -x side";
    }
}

TEST_F(CharacterTemplates, EachCharacterLooksDifferent) {
    std::map<std::string, std::set<Colour>> palettes;
    std::map<std::string, glm::vec3> mainColours;
    for (const char* name : CHARACTERS) {
        Engine::Node* character = make(name);
        std::map<Colour, float> volumeByColour;
        visitMeshes(character, [&](const Engine::MeshRenderer& mesh) {
            const Colour c{mesh.color.r, mesh.color.g, mesh.color.b};
            // The world size of the box around the mesh. Round shapes count with their full box,
            // which is close enough to rank colours.
            const glm::vec3 s = mesh.size * mesh.node()->lossyScale();
            // Parts of one colour add up, so two sleeves of 0.01 each weigh 0.02 and can outweigh
            // a single part of 0.015.
            volumeByColour[c] += s.x * s.y * s.z;
            palettes[name].insert(c);
        });
        float most = 0.0f;
        for (const auto& [c, volume] : volumeByColour)
            if (volume > most) {
                most = volume;
                mainColours[name] = glm::vec3(std::get<0>(c), std::get<1>(c), std::get<2>(c));
            }
        EXPECT_GE(palettes[name].size(), 5u) << name << ": more than a few flat parts";
    }
    for (size_t i = 0; i < std::size(CHARACTERS); ++i) {
        for (size_t j = i + 1; j < std::size(CHARACTERS); ++j) {
            const std::string a = CHARACTERS[i], b = CHARACTERS[j];
            SCOPED_TRACE(a + " and " + b);
            size_t shared = 0;
            for (const Colour& c : palettes[a]) shared += palettes[b].count(c);
            // Colours in either palette, with the shared ones counted once. Palettes of 6 and 7
            // with 3 in common have 10 in all, a share of 0.3, which passes; 4 in common would
            // give 4 / 9, or 0.44, and fail.
            const size_t all = palettes[a].size() + palettes[b].size() - shared;
            EXPECT_LT(static_cast<float>(shared) / static_cast<float>(all), 0.4f) << "palettes overlap";
            // Straight distance between the two colours in channel steps: (200, 60, 60) and (200,
            // 90, 60) are only 30 apart and would fail.
            EXPECT_GT(glm::distance(mainColours[a], mainColours[b]), 40.0f) << "same main colour";
        }
    }
}

TEST_F(CharacterTemplates, EachCharacterIsItsOwnTemplateFile) {
    std::set<std::string> files;
    for (const char* name : CHARACTERS) {
        // The definition is read straight from the library; no node is made.
        const Engine::NodeDef& def = library.templateDef(name);
        EXPECT_TRUE(def.templateName.empty()) << name << " is built on another template";
        // Only the file name is looked for, so any folder may stand before it.
        EXPECT_NE(def.file.find(std::string(name) + ".json"), std::string::npos) << def.file;
        // insert() reports false in `second` when the file was already there, which means two
        // characters come from one file.
        EXPECT_TRUE(files.insert(def.file).second) << name << " shares " << def.file;
    }
}

TEST_F(CharacterTemplates, TheFactoryMakesEachCharacterFromItsOwnTemplate) {
    auto* factory = make("CharacterFactory")->getComponent<CharacterFactoryScript>();
    ASSERT_NE(factory, nullptr);
    for (int i = 0; i < 9; ++i) {
        // The enum's values 0 to 8 must follow the order of CHARACTERS; moving an entry in one of
        // them alone breaks this test.
        const auto which = static_cast<Skyling::Model::PlayerEnum>(i);
        Engine::Node* character = factory->createCharacter(which, stage);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->name(), CHARACTERS[i]) << Skyling::Model::toString(which);
    }
}

}  // namespace
}  // namespace VisualsTesting
