/*
 * Checks what a collect pass turns scene components into: mesh colours, line strips, particle
 * instances and environment values. Each test builds nodes in the fixture's scene, moves the clock
 * or steps the scene, then calls collect() and reads the resulting list or view. Both are members
 * refilled by each pass, so an index into them describes the latest collect() alone. Several
 * expectations depend on the fixed frame step and on list entries following creation order.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/effects/AirStreaks.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFocus.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"

#include "support/StepScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class SceneRendererTest : public ::testing::Test {
protected:
    // The clock is global, so it is reset here to keep one test's elapsed time out of the next.
    // The camera keeps the default pose of its node, and tests place their objects relative to
    // that.
    void SetUp() override {
        Log::setEcho(false);
        Time::reset();
        camera = scene.createNode("cam")->addComponent<Camera>();
    }
    // Returns the fixture's own list, not a copy: a later call changes what an earlier reference
    // shows.
    const RenderList& collect() {
        bridge.collect(scene, *camera, {1080, 1920}, view, list);
        return list;
    }
    // Instances are later matched by index, so the order of the calls to this helper matters.
    MeshRenderer* box(const char* name, glm::vec3 at, int layer) {
        Node* n = scene.createNode(name);
        n->setLayer(layer);
        n->setPosition(at);
        return n->addComponent<MeshRenderer>();
    }
    Scene scene{"t"};
    Camera* camera = nullptr;
    SceneRenderer bridge;
    RenderView view;
    RenderList list;
};

}  // namespace

// Only a mesh on a see-through layer that crosses the line from the camera to
// the focus fades; beside the line, on another layer or without a focus it
// stays solid.
TEST_F(SceneRendererTest, MeshesBetweenTheCameraAndTheFocusFade) {
    // The mask holds one bit per layer: bit 14 matches setLayer(14) below, while layer 0 has no
    // bit set.
    camera->seeThroughMask = 1u << 14;
    box("between", {0, 0, 5}, 14);
    box("beside", {3, 0, 5}, 14);
    box("otherLayer", {0, 0, 6}, 0);
    box("behind", {0, 0, 14}, 14);
    EXPECT_EQ(collect().meshes[0].colour.a, 1.0f) << "no focus: nothing fades";

    Node* character = scene.createNode("character");
    character->setPosition({0, -1, 10});
    // The offset lifts the focus from (0, -1, 10) to (0, 0, 10). The sight line then runs along z
    // through "between" at z = 5 and ends before "behind" at z = 14.
    character->addComponent<CameraFocus>()->offset = {0, 1, 0};
    // Collects again now that a focus exists, and copies the alphas out in creation order.
    const std::vector<float> alphas = [&] {
        std::vector<float> a;
        for (const MeshInstance& m : collect().meshes) a.push_back(m.colour.a);
        return a;
    }();
    ASSERT_EQ(alphas.size(), 4u);
    EXPECT_LT(alphas[0], 0.5f) << "between";
    EXPECT_EQ(alphas[1], 1.0f) << "beside the line";
    EXPECT_EQ(alphas[2], 1.0f) << "not a see-through layer";
    EXPECT_EQ(alphas[3], 1.0f) << "behind the focus";
}

TEST_F(SceneRendererTest, TheSceneEnvironmentSetsSkyAndFog) {
    auto* environment = scene.createNode("look")->addComponent<SceneEnvironment>();
    environment->fogStart = 12.0f;
    environment->fogEnd = 90.0f;
    // Byte channels become fractions of 255, so 255 arrives in the view as 1 and 0 stays 0.
    environment->skyZenithColor = {255, 0, 0, 255};
    collect();
    EXPECT_EQ(view.environment.fogStart, 12.0f);
    EXPECT_EQ(view.environment.fogEnd, 90.0f);
    EXPECT_EQ(view.environment.skyZenithColour, glm::vec3(1, 0, 0));
}

// A trail is drawn from the node back through the points of the last `time`
// seconds, narrowing and fading toward the oldest.
TEST_F(SceneRendererTest, TrailsFollowTheNodeAndRunOut) {
    // Building holds back awake, so the trail's fields are all set before the component wakes.
    scene.beginBuild();
    Node* arrow = scene.createNode("arrow");
    auto* trail = arrow->addComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.1f;
    trail->capacity = 4;
    trail->startWidth = 0.2f;
    trail->endWidth = 0.02f;
    scene.endBuild();
    for (int i = 0; i < 8; ++i) {
        // Each step moves one unit, well over minVertexDistance, so each frame records a point. Of
        // z = 1 to 8 the capacity keeps the last four: 5, 6, 7 and 8.
        arrow->setPosition({0, 0, 1.0f + i});
        stepScene(scene);
    }
    EXPECT_EQ(trail->recordedCount(), 4) << "never more than the capacity";
    ASSERT_EQ(collect().lines.size(), 1u);
    const LineStrip& line = list.lines[0];
    // Four recorded points plus the node's current position, which is why z = 8 appears twice at
    // the start.
    EXPECT_EQ(line.pointCount, 5u);
    EXPECT_EQ(list.linePoints[line.firstPoint], glm::vec3(0, 0, 8)) << "starts at the node";
    EXPECT_EQ(list.linePoints[line.firstPoint + 1], glm::vec3(0, 0, 8)) << "then the newest point";
    EXPECT_EQ(list.linePoints[line.firstPoint + 4], glm::vec3(0, 0, 5));
    EXPECT_FLOAT_EQ(line.endWidth, 0.02f);
    EXPECT_FLOAT_EQ(line.endAlpha, 0.0f);

    // Eight frames of 1/60 s are about 0.133 s, longer than the 0.1 s a point lasts.
    for (int i = 0; i < 8; ++i) stepScene(scene);  // the node stands still for longer than `time`
    EXPECT_EQ(trail->recordedCount(), 1) << "older points ran out; the standing point stays";
}

TEST_F(SceneRendererTest, AirStreaksRiseWithinTheirColumn) {
    Node* fan = scene.createNode("fan");
    fan->setPosition({2, 1, 30});
    auto* air = fan->addComponent<AirStreaks>();
    for (int frame = 0; frame < 40; frame += 7) {
        // Only the clock advances here; the scene is not stepped between collects.
        for (int i = 0; i < 7; ++i) Time::advance();
        ASSERT_EQ(collect().lines.size(), static_cast<size_t>(air->count));
        for (const glm::vec3& p : list.linePoints) {
            EXPECT_GE(p.y, 1.0f - 1e-4f);
            // A streak has a length of its own, so its upper end may pass the column's height by
            // that much. The small margin absorbs float rounding.
            EXPECT_LE(p.y, 1.0f + air->height + air->length + 1e-4f);
            // Distance is measured in the x-z plane, from the fan's vertical axis at x = 2, z =
            // 30.
            EXPECT_LE(glm::distance(glm::vec2(p.x, p.z), glm::vec2(2, 30)), air->radius + 1e-4f);
        }
    }
}

// Fixed ranges and still point particles draw no random numbers: a flash or
// a look added to an effect leaves the game's draws as they were.
TEST_F(SceneRendererTest, FixedParticlesDrawNoRandomNumbersAndFlashOnPlay) {
    Random::seed(5);
    // Reads the first number of seed 5, then seeds again so that the generator stands just before
    // it. A single draw during the step would make the later Random::next() return a different
    // position in the sequence.
    const uint32_t expected = [] {
        Random::seed(5);
        const uint32_t first = Random::next();
        Random::seed(5);
        return first;
    }();
    scene.beginBuild();
    Node* fx = scene.createNode("pop");
    fx->setPosition({0, 0, 10});
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    // With no continuous emission the burst is the one source of pieces. The equal ends of each
    // range below leave nothing to pick at random.
    ps->emissionRate = 0.0f;
    ps->shape = ParticleSystem::Shape::Point;
    ps->startLifetime = {0.5f, 0.5f};
    ps->startSpeed = {0.0f, 0.0f};
    ps->startSize = {0.3f, 0.3f};
    ps->sprite = ParticleSystem::Sprite::Square;
    ps->flashSize = 2.0f;
    ps->flashSeconds = 0.1f;
    ps->setBurst(0, 0.0f, 5);
    scene.endBuild();
    stepScene(scene);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(Random::next(), expected);

    // The flash is appended after the pieces, at index 5, and particleCount() does not include it.
    ASSERT_EQ(collect().particles.size(), 6u) << "five pieces and the flash";
    EXPECT_EQ(list.particles[0].shape, ParticleShape::Square);
    EXPECT_EQ(list.particles[5].additive, 1.0f);
    // Nine steps in total make 0.15 s: past the 0.1 s flash but well inside the 0.5 s lifetime of
    // the pieces.
    for (int i = 0; i < 8; ++i) stepScene(scene);
    EXPECT_EQ(collect().particles.size(), 5u) << "the flash is over";
}
