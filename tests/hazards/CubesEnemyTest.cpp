/*
 * Builds cube walls in a live scene and follows what a pressed button sets off. A wall gets its
 * cubes and buttons from five lane heights; a press makes the lane's cubes fire from the top down,
 * each at a balloon of its own, and the cubes that fired disappear. Cubes, arrows and balloons are
 * destroyed while the steps run, so the tests hold them through weak references and treat an empty
 * one as gone. Expected times are counted in steps of 1/60 s from the press.
 */
#include "HazardsSceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/WeakRef.h"
#include "game/hazards/ArrowScript.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/CubeScript.h"
#include "game/hazards/CubesEnemyScript.h"

#include <set>

using namespace HazardsTesting;

namespace {

// Lane k of the list becomes field "verticalLine" plus k + 1, so {2, 0} gives "verticalLine1": 2
// and "verticalLine2": 0.
std::string wallJson(const std::vector<int>& lanes) {
    std::string fields;
    for (size_t k = 0; k < lanes.size(); ++k)
        fields += (k ? ", " : "") + std::string("\"verticalLine") + std::to_string(k + 1) +
                  "\": " + std::to_string(lanes[k]);
    return R"({"template": "CubesEnemy", "fields": {"CubesEnemyScript": {)" + fields + "}}}";
}

// Lane numbers start at 1. Null means that the lane has no button, as is the case for a lane of
// height 0.
CubeButtonScript* buttonOfLane(Engine::Node* wall, int lane) {
    for (const auto& child : wall->children())
        if (auto* b = child->getComponent<CubeButtonScript>(); b && b->lineNumber == lane) return b;
    return nullptr;
}

// Turns false again once the cube is destroyed, so the moment of firing has to be caught while the
// cube still stands.
bool fired(const Engine::WeakRef<CubeScript>& cube) {
    return cube && cube->animator->triggerCount() > 0;
}

class CubeWall : public HazardsScene {
protected:
    CubesEnemyScript* buildWall(const std::vector<int>& lanes, const glm::vec3& at) {
        wallNode = place(wallJson(lanes), at);
        auto* wall = wallNode->getComponent<CubesEnemyScript>();
        frames(1);  // the wall builds itself when it starts
        return wall;
    }
    // Presses the button inside the next step's update phase, where contacts land.
    void pressDuringNextStep(CubeButtonScript* button) {
        pending = button;
        driver->onFrame = [this](int) {
            // The exchange clears the pending button before pressing it, so the hook may stay
            // installed over later frames without pressing twice.
            if (pending) std::exchange(pending, nullptr)->activateEnemy(manager);
        };
    }
    // Copies the lane's list, bottom cube first, into weak references, since the wall's own list
    // shrinks as cubes go. The lane must be 1 to 5, because the list pointer is used unchecked.
    std::vector<Engine::WeakRef<CubeScript>> laneCubes(CubesEnemyScript* wall, int lane) {
        std::vector<Engine::WeakRef<CubeScript>> refs;
        for (CubeScript* c : *wall->getLineCubes(lane)) refs.emplace_back(c);
        return refs;
    }
    std::vector<ArrowScript*> arrows() const {
        std::vector<ArrowScript*> out;
        scene->findObjectsOfType(out);
        return out;
    }

    Engine::Node* wallNode = nullptr;
    CubeButtonScript* pending = nullptr;
};

}  // namespace

TEST_F(CubeWall, LanesTakeTheirCubesAndButtonsFromTheLaneHeight) {
    // Covers an open lane, a single cube, and a lane of six, which is higher than the five looks
    // available.
    const std::vector<int> counts{2, 0, 3, 6, 1};
    CubesEnemyScript* wall = buildWall(counts, {0.0f, 2.0f, 40.0f});
    ASSERT_NE(wall, nullptr);

    size_t expectedChildren = 0;
    for (int lane = 1; lane <= 5; ++lane) {
        SCOPED_TRACE("lane " + std::to_string(lane));
        const int n = counts[static_cast<size_t>(lane - 1)];
        // Lanes are 1.2 apart and centred on the wall: -2.4, -1.2, 0, 1.2 and 2.4.
        const float x = -2.4f + 1.2f * static_cast<float>(lane - 1);
        // The look number stops at 5, so the lane of six still uses "Cube5" and "CubeButton5".
        const std::string look = std::to_string(std::min(n, 5));
        const auto& cubes = *wall->getLineCubes(lane);
        ASSERT_EQ(cubes.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const Engine::Node* c = cubes[static_cast<size_t>(i)]->node();
            EXPECT_EQ(c->parent(), wallNode);
            EXPECT_EQ(c->name(), "Cube" + look) << "one look per lane, chosen by its height";
            const glm::vec3 p = c->localPosition();
            EXPECT_NEAR(p.x, x, 1e-5f);
            // Cubes are 1.1 apart with the lowest centre at 0.55, so the sixth is at 0.55 + 5 *
            // 1.1 = 6.05.
            EXPECT_NEAR(p.y, 0.55f + 1.1f * static_cast<float>(i), 1e-5f);
            EXPECT_NEAR(p.z, 0.0f, 1e-6f);
        }
        CubeButtonScript* button = buttonOfLane(wallNode, lane);
        if (n == 0) {
            EXPECT_EQ(button, nullptr) << "an open lane has no button";
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->node()->name(), "CubeButton" + look);
        EXPECT_EQ(button->cubesEnemyScript, wall);
        const glm::vec3 b = button->node()->localPosition();
        EXPECT_NEAR(b.x, x, 1e-5f);
        EXPECT_NEAR(b.y, 0.0f, 1e-6f);
        EXPECT_NEAR(b.z, -11.0f, 1e-5f);
        // Each closed lane adds its cubes and one button: 3 + 4 + 7 + 2 = 16 children here.
        expectedChildren += static_cast<size_t>(n) + 1;
    }
    EXPECT_EQ(wallNode->childCount(), expectedChildren) << "nothing at all for the open lane";
    EXPECT_NEAR(wall->getLineCubes(4)->back()->node()->position().y, 2.0f + 6.05f, 1e-4f) << "top of six";
    // A lane number outside 1 to 5 gives null, unlike an open lane, which gives an empty list.
    EXPECT_EQ(wall->getLineCubes(0), nullptr);
    EXPECT_EQ(wall->getLineCubes(6), nullptr);
}

TEST_F(CubeWall, ALaneFiresTopDownAtDifferentBalloonsAndOpens) {
    initCluster();
    addSettledBalloons(1);
    ASSERT_EQ(player.collectedBalloons, 5);
    driver->handSpeedZ = 9.0f;  // the character keeps running while the arrows fly
    CubesEnemyScript* wall = buildWall({0, 0, 3, 0, 0}, {0.0f, 0.0f, 12.0f});
    const auto cubes = laneCubes(wall, 3);  // bottom up
    ASSERT_EQ(cubes.size(), 3u);
    // Taken before the press, since the cubes will be gone later, and turned round to run top to
    // bottom like the firing.
    const glm::vec3 shootingPoint[3] = {cubes[2]->node()->position() + glm::vec3(0, 0, -0.3f),
                                        cubes[1]->node()->position() + glm::vec3(0, 0, -0.3f),
                                        cubes[0]->node()->position() + glm::vec3(0, 0, -0.3f)};

    pressDuringNextStep(buttonOfLane(wallNode, 3));
    int fireStep[3] = {-1, -1, -1}, goneStep[3] = {-1, -1, -1};  // top, middle, bottom
    std::vector<Engine::WeakRef<BalloonScript>> targets;
    std::set<ArrowScript*> seen;
    for (int step = 0; step < 150; ++step) {
        frames(1);
        for (int j = 0; j < 3; ++j) {
            // The references run bottom up while j counts from the top, so j = 0 is cube 2.
            const auto& cube = cubes[static_cast<size_t>(2 - j)];
            if (fireStep[j] < 0 && fired(cube)) fireStep[j] = step;
            if (goneStep[j] < 0 && !cube) goneStep[j] = step;
        }
        for (ArrowScript* arrow : arrows()) {
            // Looks at each arrow just once, on the step it first appears. Its place in the order
            // of appearance then matches the cube that fired it.
            if (!seen.insert(arrow).second) continue;
            const int j = static_cast<int>(seen.size()) - 1;
            ASSERT_LT(j, 3);
            BalloonScript* target = arrow->targetBalloon.get();
            ASSERT_NE(target, nullptr);
            targets.emplace_back(target);
            // Fired from just in front of its cube, already one step along, nose first.
            const glm::vec3 p = arrow->node()->position();
            // One step of flight at 14 units a second is about 0.233 units, the farthest a new
            // arrow may be from its starting point.
            EXPECT_LE(glm::distance(p, shootingPoint[j]), 14.0f / 60.0f + 1e-4f) << "arrow " << j;
            const glm::vec3 toTarget = glm::normalize(target->node()->position() - p);
            EXPECT_GT(glm::dot(arrow->node()->forward(), toTarget), 0.999f) << "arrow " << j;
        }
    }
    // At 60 steps a second 0.08 s is 4.8 steps and 0.16 s is 9.6, so the shots fall on steps 5 and
    // 10. The removal delay of 0.15 s is exactly 9 steps.
    EXPECT_EQ(fireStep[0], 0) << "the top cube fires at once";
    EXPECT_EQ(fireStep[1], 5) << "0.08 s later, on the first step at or past it";
    EXPECT_EQ(fireStep[2], 10) << "0.16 s";
    for (int j = 0; j < 3; ++j) EXPECT_EQ(goneStep[j], fireStep[j] + 9) << "0.15 s after firing, cube " << j;

    ASSERT_EQ(targets.size(), 3u);
    EXPECT_NE(targets[0], targets[1]);
    EXPECT_NE(targets[0], targets[2]);
    EXPECT_NE(targets[1], targets[2]);
    for (const auto& t : targets) EXPECT_FALSE(t) << "popped on arrival and gone 0.7 s later";
    EXPECT_TRUE(arrows().empty());
    // Five balloons less one for each of the three arrows.
    EXPECT_EQ(player.collectedBalloons, 2);
    EXPECT_EQ(balloonsWithStatus(BalloonStatus::Collected).size(), 2u);
    EXPECT_TRUE(wall->getLineCubes(3)->empty()) << "the lane is open";
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
}

TEST_F(CubeWall, CubesWithoutABalloonLeftStayStanding) {
    // Asking for a target marks the balloon, which keeps later shots from choosing it too.
    initCluster();
    // Two of the four are already somebody's target: two remain to shoot at.
    manager->getRandomTargetBalloon();
    manager->getRandomTargetBalloon();
    CubesEnemyScript* wall = buildWall({0, 4, 0, 0, 0}, {0.0f, 0.0f, 12.0f});
    const auto cubes = laneCubes(wall, 2);
    ASSERT_EQ(cubes.size(), 4u);

    pressDuringNextStep(buttonOfLane(wallNode, 2));
    frames(150);
    EXPECT_FALSE(cubes[3]) << "top";
    EXPECT_FALSE(cubes[2]);
    ASSERT_TRUE(cubes[1] && cubes[0]) << "the bottom two had nobody to shoot";
    EXPECT_FALSE(fired(cubes[1]));
    EXPECT_FALSE(fired(cubes[0]));
    // The cubes left over stay in the wall's list, in the same bottom-up order.
    EXPECT_EQ(*wall->getLineCubes(2), (std::vector<CubeScript*>{cubes[0].get(), cubes[1].get()}));
    EXPECT_EQ(balloonsWithStatus(BalloonStatus::Targeted).size(), 2u) << "the earlier marks are untouched";
    EXPECT_EQ(balloonsWithStatus(BalloonStatus::Collected).size(), 0u);
    // Four less the two that were shot; the two marked by hand still count as the player's.
    EXPECT_EQ(player.collectedBalloons, 2);
}

TEST_F(CubeWall, OnlyTheFirstButtonOfAWallCounts) {
    initCluster();
    CubesEnemyScript* wall = buildWall({0, 1, 0, 2, 0}, {0.0f, 0.0f, 12.0f});
    CubeButtonScript* first = buttonOfLane(wallNode, 2);
    CubeButtonScript* second = buttonOfLane(wallNode, 4);
    const auto lane2 = laneCubes(wall, 2);
    const auto lane4 = laneCubes(wall, 4);

    // Presses come at steps 0, 3 and 6. The second tries another lane and the third repeats the
    // first button, so both ways of pressing again are covered.
    pressDuringNextStep(first);
    frames(3);
    pressDuringNextStep(second);
    frames(3);
    pressDuringNextStep(first);
    frames(150);

    EXPECT_TRUE(wall->activated);
    EXPECT_FALSE(lane2[0]) << "the first lane fired";
    ASSERT_TRUE(lane4[0] && lane4[1]);
    EXPECT_FALSE(fired(lane4[0]) || fired(lane4[1]));
    EXPECT_EQ(first->pushButtonAnimator->triggerHistory(), std::vector<std::string>{"push"});
    EXPECT_EQ(second->pushButtonAnimator->triggerCount(), 0u) << "a later button does not even animate";
    EXPECT_EQ(player.collectedBalloons, 3);
}

TEST_F(CubeWall, AnArrowWhoseBalloonIsGoneFliesToItsLastPlaceAndVanishes) {
    initCluster();
    driver->handSpeedZ = 9.0f;
    buildWall({1, 0, 0, 0, 0}, {0.0f, 0.0f, 14.0f});
    pressDuringNextStep(buttonOfLane(wallNode, 1));
    frames(1);
    ASSERT_EQ(arrows().size(), 1u);
    Engine::WeakRef<ArrowScript> arrow(arrows()[0]);
    BalloonScript* target = arrow->targetBalloon.get();
    frames(5);
    ASSERT_TRUE(arrow) << "still on its way";

    // Something else (a spike, say) took the balloon before the arrow arrived.
    const glm::vec3 lastSeen = target->node()->position();
    // The balloon is taken off the player first and destroyed after, and its position was read
    // before either, as the pointer can't be relied on later.
    manager->removeBalloonFromParent(target, nullptr);
    target->destroyBalloon();

    glm::vec3 lastArrowPosition{0.0f};
    int steps = 0;
    // The position is saved before each step because the arrow can vanish during it. The last
    // saved place is therefore up to one step, 14/60 units, short of the arrival, which the check
    // below allows for. The limit of 120 steps ends the loop if the arrow stays.
    while (arrow && steps < 120) {
        lastArrowPosition = arrow->node()->position();
        frames(1);
        ++steps;
    }
    EXPECT_FALSE(arrow) << "it vanishes on arrival";
    EXPECT_LT(glm::distance(lastArrowPosition, lastSeen), 0.2f + 14.0f / 60.0f);
    // Of four balloons one was removed by hand, and the arrow must not pick a replacement.
    EXPECT_EQ(balloonsWithStatus(BalloonStatus::Collected).size(), 3u) << "no other balloon pays for it";
    EXPECT_EQ(player.collectedBalloons, 3);
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
}
