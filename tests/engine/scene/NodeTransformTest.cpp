#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(NodeTransform, LeftHandedTurnsAndEulerOrder) {
    Scene scene("t");
    Node* n = scene.createNode("n");
    // +90 about y turns forward (+z) to the right (+x); +90 about x turns it down.
    n->setEulerAngles({0, 90, 0});
    expectNear(n->forward(), {1, 0, 0});
    n->setEulerAngles({90, 0, 0});
    expectNear(n->forward(), {0, -1, 0});
    // (12, -18, 0) looks 12 degrees down and 18 degrees to the left.
    n->setEulerAngles({12, -18, 0});
    const glm::vec3 f = n->forward();
    EXPECT_NEAR(std::asin(-f.y) * 180 / 3.14159265f, 12.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180 / 3.14159265f, -18.0f, 1e-3f);
    // z is applied first: a roll keeps forward, then pitch and yaw act on it.
    n->setEulerAngles({0, 0, 90});
    expectNear(n->forward(), {0, 0, 1});
    expectNear(n->right(), {0, 1, 0});
    n->setEulerAngles({30, 40, 50});
    expectNear(n->eulerAngles(), {30, 40, 50}, 1e-3f);
}

TEST(NodeTransform, LookAtWithUpHintAndPointTransforms) {
    Scene scene("t");
    Node* n = scene.createNode("n");
    n->setPosition({1, 2, 3});
    n->lookAt({1, 2, 10});
    expectNear(n->forward(), {0, 0, 1});
    expectNear(n->up(), {0, 1, 0});
    n->lookAt({5, 2, 3});
    expectNear(n->forward(), {1, 0, 0});
    // Up hint decides the roll: looking down -y with forward hint +z as up.
    n->lookAt({1, -5, 3}, {0, 0, 1});
    expectNear(n->forward(), {0, -1, 0});
    expectNear(n->up(), {0, 0, 1});

    n->setEulerAngles({0, 90, 0});
    n->setLocalScale({2, 2, 2});
    expectNear(n->transformPoint({0, 0, 1}), {3, 2, 3});
    expectNear(n->inverseTransformPoint({3, 2, 3}), {0, 0, 1});
}

TEST(NodeTransform, ReparentKeepsWorldPoseOrLocalValues) {
    Scene scene("t");
    Node* parent = scene.createNode("parent");
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    Node* a = scene.createNode("a");
    a->setPosition({1, 2, 3});
    a->setEulerAngles({0, 45, 0});

    a->setParent(parent, true);
    expectNear(a->position(), {1, 2, 3});
    expectNear(a->forward(), glm::normalize(glm::vec3(1, 0, 1)));
    expectNear(a->lossyScale(), {1, 1, 1});
    EXPECT_EQ(a->parent(), parent);

    Node* b = scene.createNode("b");
    b->setLocalPosition({0, 0, 1});
    b->setParent(parent, false);
    expectNear(b->localPosition(), {0, 0, 1});
    expectNear(b->position(), {12, 0, 0});  // parent turned +z to +x and doubled it

    // Moving the parent moves the children.
    parent->setPosition({0, 0, 0});
    expectNear(b->position(), {2, 0, 0});
    b->setParent(nullptr, true);
    EXPECT_EQ(b->parent(), nullptr);
    expectNear(b->position(), {2, 0, 0});
    ASSERT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(parent->child(0), a);
}
