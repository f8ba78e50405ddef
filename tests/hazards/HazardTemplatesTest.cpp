/*
 * Instantiates the hazard templates from the real content folder and checks that their parts fit
 * what the scripts and the collision handling look up: components, references, layers, trigger
 * flags and collider sizes. Each test makes its objects under fresh root nodes, gathers the
 * colliders of the whole subtree and measures them in world space. The roots are never moved, so
 * the measured bounds are also the template's own extents around its origin. Mostly no frames are
 * run, because the subject is the stored data and not how it moves.
 */
#include "HazardsSceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/Collider.h"
#include "game/core/GameConstants.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/CubeScript.h"
#include "game/hazards/CubesEnemyScript.h"
#include "game/hazards/CylinderSpikesScript.h"
#include "game/hazards/FanScript.h"
#include "game/hazards/FansEnemyScript.h"
#include "game/hazards/FansLineScript.h"
#include "game/hazards/GemPlatformLineScript.h"
#include "game/hazards/GemScript.h"
#include "game/hazards/LevelEndScript.h"
#include "game/hazards/RotatingPalleteSpikesScript.h"
#include "game/hazards/VerticalBarSpikesScript.h"

#include <filesystem>
#include <limits>

using namespace HazardsTesting;

namespace {

// Starts inside out, with min at the largest float and max at the lowest, so the first point
// merged in sets both ends.
struct Box {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
};

// World bounds of a collider's shape, from the corners of its local extent.
Box worldBounds(const Engine::Collider& c) {
    // Half extents in the collider's own space. A shape that matches none of the casts keeps zero
    // and shrinks to its centre point.
    glm::vec3 half{0.0f};
    if (auto* b = dynamic_cast<const Engine::BoxCollider*>(&c)) half = b->size * 0.5f;
    if (auto* s = dynamic_cast<const Engine::SphereCollider*>(&c)) half = glm::vec3(s->radius);
    if (auto* y = dynamic_cast<const Engine::CylinderCollider*>(&c))
        half = {y->radius, y->height * 0.5f, y->radius};
    // The direction is used as an axis index, 0 to 2 for x to z. The height spans the whole
    // capsule with its caps, so along that axis half the height replaces the radius.
    if (auto* p = dynamic_cast<const Engine::CapsuleCollider*>(&c)) {
        half = glm::vec3(p->radius);
        half[p->direction] = p->height * 0.5f;
    }
    Box box;
    // The three low bits of i pick the sign on x, y and z: i = 5 gives (+, -, +). The corners are
    // transformed one by one because a turned node mixes the axes. For round shapes the result
    // encloses the shape and may be larger than a tight fit.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = c.center + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w = c.node()->transformPoint(corner);
        box.min = glm::min(box.min, w);
        box.max = glm::max(box.max, w);
    }
    return box;
}

// Depth first, a node's own colliders before those of its children. It appends to the list and
// does not clear it, so the caller passes an empty one.
void collidersOf(Engine::Node* node, std::vector<Engine::Collider*>& out) {
    for (const auto& c : node->components())
        if (auto* collider = dynamic_cast<Engine::Collider*>(c.get())) out.push_back(collider);
    for (const auto& child : node->children()) collidersOf(child.get(), out);
}

// Adds creation by template name and collection of a subtree's colliders to the shared scene, so
// the tests can go straight to the parts they check.
class HazardTemplates : public HazardsScene {
protected:
    // Returns the instance and not the root made for it. The two stay apart, so a transform stored
    // in the template still counts in the measurements.
    Engine::Node* make(const std::string& name) {
        Engine::Node* root = scene->createNode(name + "Root");
        return Engine::instantiate(Engine::TemplateRef{name, &library.templateDef(name)}, root);
    }
    std::vector<Engine::Collider*> colliders(Engine::Node* node) {
        std::vector<Engine::Collider*> out;
        collidersOf(node, out);
        return out;
    }
};

}  // namespace

TEST_F(HazardTemplates, EveryTemplateOfTheFolderLoadsAndInstantiates) {
    const std::filesystem::path folder = std::filesystem::path(SKYLING_CONTENT_DIR) / "templates" / "hazards";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        Engine::Node* node = nullptr;
        ASSERT_NO_THROW(node = make(name));
        ASSERT_NE(node, nullptr);
        ++count;
    }
    // 5 cubes, 5 buttons, the arrow, the wall, 3 fan templates, 3 spike obstacles, the gem, its
    // line and the level end make 21. Adding a template to the folder means raising this number.
    EXPECT_EQ(count, 21u) << "cubes, buttons, arrow, wall, fans, spikes, gems, level end";
    // The frames let the scripts start and update, so an error logged there fails the test as well
    // as one from loading.
    frames(2);
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
}

TEST_F(HazardTemplates, WallPartsCarryTheirScriptsTriggersAndLayers) {
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        Engine::Node* cube = make("Cube" + std::to_string(k));
        auto* script = cube->getComponent<CubeScript>();
        ASSERT_NE(script, nullptr);
        ASSERT_NE(script->animator, nullptr);
        EXPECT_TRUE(script->animator->hasParameter(GameConstants::SHOOT_ANIMATION_PARAM_NAME));
        const auto cubeColliders = colliders(cube);
        // Exactly one collider, so its bounds stand for the whole cube and no stray shape can
        // reach into the next lane.
        ASSERT_EQ(cubeColliders.size(), 1u);
        EXPECT_EQ(cubeColliders[0]->node()->layer(), GameConstants::WALL_ENEMY_LAYER)
            << "running into it fails";
        const Box b = worldBounds(*cubeColliders[0]);
        EXPECT_NEAR(b.max.y - b.min.y, 1.1f, 0.05f);
        EXPECT_LT(b.max.x - b.min.x, 1.2f) << "a neighbouring open lane stays open";

        Engine::Node* button = make("CubeButton" + std::to_string(k));
        auto* push = button->getComponent<CubeButtonScript>();
        ASSERT_NE(push, nullptr);
        ASSERT_NE(push->pushButtonAnimator, nullptr);
        EXPECT_TRUE(push->pushButtonAnimator->hasParameter(GameConstants::PUSH_BUTTON_ANIMATION_PARAM_NAME));
        const auto triggers = colliders(button);
        ASSERT_EQ(triggers.size(), 1u);
        EXPECT_TRUE(triggers[0]->isTrigger);
        EXPECT_EQ(triggers[0]->node()->layer(), GameConstants::CUBES_ENEMY_LAYER);
        // The trigger may sit on a child of the button, so a hit has to find the script by walking
        // up from the collider's node.
        EXPECT_EQ(triggers[0]->node()->getComponentInParent<CubeButtonScript>(), push);
        const Box t = worldBounds(*triggers[0]);
        EXPECT_LE(t.min.y, 0.0f + 1e-4f) << "the character runs over it at floor height";
        // The plate has one child for each unit of the lane's number: CubeButton3 must have 3.
        EXPECT_EQ(button->find("Plate")->childCount(), static_cast<size_t>(k)) << "it shows the lane's count";
    }

    Engine::Node* arrow = make("Arrow");
    EXPECT_NE(arrow->getComponent<ArrowScript>(), nullptr);
    EXPECT_TRUE(colliders(arrow).empty()) << "it pops by distance, not by contact";
    // Compares two siblings' local positions, so it tells which way the model points within the
    // arrow, whatever way the arrow itself is turned later.
    EXPECT_GT(arrow->find("Tip")->localPosition().z, arrow->find("Shaft")->localPosition().z)
        << "nose along +z";

    auto* wall = make("CubesEnemy")->getComponent<CubesEnemyScript>();
    ASSERT_NE(wall, nullptr);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(wall->getVerticalLineCubeTemplate(k)) << k;
        EXPECT_TRUE(wall->getVerticalLineCubeButtonTemplate(k)) << k;
    }
    EXPECT_TRUE(wall->arrowTemplate);
}

TEST_F(HazardTemplates, FansTriggerOnTheFanItself) {
    Engine::Node* fan = make("Fan");
    auto* script = fan->getComponent<FanScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->blades, nullptr);
    const auto triggers = colliders(fan);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_TRUE(triggers[0]->isTrigger);
    EXPECT_EQ(triggers[0]->node()->layer(), GameConstants::FANS_ENEMY_LAYER);
    // The width is taken over the fan's single trigger, so a wider trigger would reach towards the
    // neighbouring lanes even if the blades looked the same.
    const Box b = worldBounds(*triggers[0]);
    EXPECT_LT(b.max.x - b.min.x, 1.2f) << "the lanes beside it stay safe";

    Engine::Node* line = make("FansLine");
    ASSERT_NE(line->getComponent<FansLineScript>(), nullptr);
    // The templates refer to each other in a chain: the enemy names the line and the line names
    // the fan. A broken link would leave a row without fans, so both are checked.
    EXPECT_TRUE(line->getComponent<FansLineScript>()->fanTemplate);
    EXPECT_TRUE(colliders(line).empty()) << "an empty lane of a row is safe";
    ASSERT_NE(make("FansEnemy")->getComponent<FansEnemyScript>(), nullptr);
    EXPECT_TRUE(make("FansEnemy")->getComponent<FansEnemyScript>()->fansLineTemplate);
}

TEST_F(HazardTemplates, SpikesSitAtBalloonHeightOnTheMovingPartOnly) {
    // The three scripts keep their moving part in differently named fields, so each case brings
    // its own accessor. The accessor dereferences the script, which therefore has to be on the
    // template's top node.
    struct Case {
        const char* name;
        std::function<Engine::Node*(Engine::Node*)> movingPart;
    };
    const Case cases[] = {
        {"CylinderSpikes",
         [](Engine::Node* n) { return n->getComponent<CylinderSpikesScript>()->movingSpkies; }},
        {"VerticalBarSpikes",
         [](Engine::Node* n) { return n->getComponent<VerticalBarSpikesScript>()->verticalBarSpkies; }},
        {"RotatingPalleteSpikes",
         [](Engine::Node* n) { return n->getComponent<RotatingPalleteSpikesScript>()->movingSpkies; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Node* obstacle = make(c.name);
        Engine::Node* moving = c.movingPart(obstacle);
        ASSERT_NE(moving, nullptr);
        const auto all = colliders(obstacle);
        ASSERT_FALSE(all.empty());
        for (Engine::Collider* collider : all) {
            EXPECT_EQ(collider->node()->layer(), GameConstants::SPIKE_ENEMY_LAYER);
            // A collider outside the moving part would stay behind while the spikes move on, and
            // balloons would pop where nothing is seen.
            EXPECT_TRUE(collider->node() == moving || collider->node()->isDescendantOf(moving));
            EXPECT_TRUE(collider->isTrigger);
            const Box b = worldBounds(*collider);
            // The limits leave a band 4.2 high, from 3.4 to 7.6, of which each collider must fill
            // more than 3.
            EXPECT_GE(b.min.y, 3.4f) << "clear of the character below the balloons";
            EXPECT_LE(b.max.y, 7.6f);
            EXPECT_GT(b.max.y - b.min.y, 3.0f) << "covers the lower balloon layers";
        }
    }
}

TEST_F(HazardTemplates, GemAndLevelEndMeetTheCharacterWhereTheDispatchLooks) {
    Engine::Node* gem = make("Gem");
    auto* script = gem->getComponent<GemScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(gem->layer(), GameConstants::GEM_LAYER);
    // Here the collider is looked up on the gem's node itself, without a search through children
    // or parents, so moving it to a child breaks this check.
    ASSERT_NE(gem->getComponent<Engine::Collider>(), nullptr) << "on the gem's own object";
    EXPECT_TRUE(gem->getComponent<Engine::Collider>()->isTrigger);
    ASSERT_NE(script->explodeParticleSystem, nullptr);
    ASSERT_NE(script->explodeAnimator, nullptr);
    EXPECT_TRUE(script->explodeAnimator->hasParameter(GameConstants::GEM_COLLECT_ANIMATION_PARAM_NAME));
    ASSERT_GT(gem->childCount(), 0u);
    // GemScript takes the first child as the part to spin, so the mesh must stay at index 0. A
    // child put in front of it would be turned instead.
    ASSERT_NE(gem->child(0)->getComponent<Engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(gem->child(0)->getComponent<Engine::MeshRenderer>()->mesh, "gem");
    EXPECT_TRUE(make("GemLine")->getComponent<GemPlatformLineScript>()->gemTemplate);

    Engine::Node* levelEnd = make("LevelEnd");
    ASSERT_NE(levelEnd->getComponent<LevelEndScript>(), nullptr);
    // The level end may have other colliders, such as ground to land on, so they are sorted out by
    // layer first. Just one may report completion.
    std::vector<Engine::Collider*> completes;
    for (Engine::Collider* c : colliders(levelEnd))
        if (c->node()->layer() == GameConstants::LEVEL_COMPLETED_LAYER) completes.push_back(c);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0]->node()->getComponentInParent<LevelEndScript>(),
              levelEnd->getComponent<LevelEndScript>());
    const Box b = worldBounds(*completes[0]);
    // The course ends 30 before the object, at z -30, and 8 past that is -22. The small tolerance
    // absorbs rounding in the transform.
    EXPECT_LE(b.min.z, -22.0f + 1e-3f) << "from 8 past the course's end";
    EXPECT_GE(b.max.z, 40.0f - 1e-3f);
    EXPECT_LE(b.min.x, -7.0f);
    EXPECT_GE(b.max.x, 7.0f);
    EXPECT_LE(b.min.y, 0.0f);
    EXPECT_GT(b.max.y, 0.0f);
    EXPECT_LE(b.max.y, 0.25f) << "just above the slab: met on landing, not in the air";
    // One band for x1, 13 for x2 to x14 and one for x20 make 15. The count has to follow the steps
    // that getMultiplier returns.
    EXPECT_EQ(levelEnd->find("RunOut/Bands")->childCount(), 15u) << "x1, x2..x14 and x20";
}
