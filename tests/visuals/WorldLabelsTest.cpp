/*
 * Loads a small scene from inline JSON, runs frames on it and compares the label nodes with what
 * the main camera sees. The fixture starts each test with the labels already placed by one frame.
 * A test that then moves the camera or the character has to run another frame before it looks
 * again, because it reads the state that frame left on the nodes.
 */
#include "VisualsSceneFixture.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/visuals/WorldLabelsScript.h"

namespace VisualsTesting {
namespace {

using Skyling::Visuals::WorldLabelsScript;

// A camera at the origin looking along +z, the character 10 ahead, and three
// labels: one ahead on the left, one behind the camera, one over the character.
class WorldLabels : public VisualsScene {
protected:
    void SetUp() override {
        VisualsScene::SetUp();
        Engine::Screen::reset();
        // The character's position plus its focus offset, (0, -1, 10) + (0, 1, 0), is exactly the
        // position of the label "7", which makes that label the covering one.
        library.addSceneText("WorldLabelsScene", R"({"nodes": [
            {"name": "Camera", "components": [{"type": "Camera", "isMain": true, "fieldOfView": 60}]},
            {"name": "Character", "position": [0, -1, 10], "components": [{"type": "CameraFocus", "offset": [0, 1, 0]}]},
            {"name": "Signs", "layer": 5, "components": [
                {"type": "Canvas"},
                {"type": "WorldLabelsScript", "labelTemplate": "BalloonSignLabel", "referenceDistance": 10,
                 "maxScale": 2, "maxDistance": 50, "labels": [
                    {"text": "14", "position": [-2, 0, 20], "icon": "balloon"},
                    {"text": "3", "position": [0, 0, -5]},
                    {"text": "7", "position": [0, 0, 10]}]}]}]})");
        runtime->loadSceneNow("WorldLabelsScene");
        scene = runtime->scene();
        labels = scene->findObjectOfType<WorldLabelsScript>();
        ASSERT_NE(labels, nullptr);
        frames(1);
        ASSERT_EQ(labels->labelCount(), 3);
    }
    Engine::Node* label(int i) { return labels->labelNode(i); }
    WorldLabelsScript* labels = nullptr;
};

TEST_F(WorldLabels, SitWhereTheCameraSeesTheirPointUprightAndScaledByDistance) {
    Engine::Camera* camera = Engine::Camera::main();
    auto* canvas = labels->node()->getComponent<Engine::Canvas>();
    EXPECT_EQ(canvas->worldCamera(), camera) << "drawn with the main camera's pass, under the views";

    Engine::Node* ahead = label(0);
    ASSERT_TRUE(ahead->activeSelf());
    const glm::vec3 screen = camera->worldToScreenPoint({-2, 0, 20});
    const auto* rect = ahead->getComponent<Engine::RectTransform>();
    // The anchored position is in canvas units, so the scale factor turns it into pixels before it
    // is compared with the camera's projection.
    EXPECT_NEAR(rect->anchoredPosition.x * canvas->scaleFactor(), screen.x, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition.y * canvas->scaleFactor(), screen.y, 0.5f);
    // Depth along the view counts, not the straight distance: 10 / 20 is 0.5, while the distance
    // to (-2, 0, 20) is about 20.1 and would give 0.4975.
    EXPECT_FLOAT_EQ(ahead->localScale().x, 0.5f) << "twice the reference distance: half the size";
    EXPECT_EQ(ahead->find("Text")->getComponent<Engine::UiText>()->text(), "14");
    EXPECT_EQ(ahead->find("Icon")->getComponent<Engine::UiImage>()->shape, Engine::UiShape::Balloon);
    EXPECT_FALSE(label(1)->activeSelf()) << "behind the camera";
    EXPECT_FALSE(label(1)->find("Icon")->activeSelf()) << "a label without an icon hides it";

    // From z = -40 the first label is 60 ahead, past the limit of 50, and the second, at z = -5,
    // is now 35 ahead.
    camera->node()->setPosition({0, 0, -40});
    frames(1);
    EXPECT_FALSE(ahead->activeSelf()) << "farther than maxDistance";
    EXPECT_TRUE(label(1)->activeSelf());
}

TEST_F(WorldLabels, ALabelOverTheCharacterLetsItShowThrough) {
    const auto alpha = [](Engine::Node* n) { return n->getComponent<Engine::UiImage>()->color.a; };
    // The first label is away from the character, so its alpha serves as the uncovered value.
    const uint8_t solid = alpha(label(0));
    EXPECT_LT(alpha(label(2)), solid / 2) << "covers the character";
    scene->find("Character")->setPosition({4, -1, 10});
    frames(1);
    EXPECT_EQ(alpha(label(2)), solid) << "the character moved away";
}

}  // namespace
}  // namespace VisualsTesting
