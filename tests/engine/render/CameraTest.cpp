#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

TEST(CameraTest, MainIsTheEnabledCameraMarkedMain) {
    auto scene = std::make_unique<Scene>("t");
    auto* ui = scene->createNode("UICamera")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a camera not marked main is never the main one";
    Node* rig = scene->createNode("MainCamera");
    auto* main = rig->addComponent<Camera>();
    main->isMain = true;
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCameras().size(), 2u);

    rig->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    rig->setActive(true);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main->setEnabled(true);
    EXPECT_EQ(Camera::main(), main);

    ui->isMain = true;  // two marked: the one enabled first wins
    EXPECT_EQ(Camera::main(), ui);
    scene->destroy(ui->node());
    scene->flushDestroyed();
    EXPECT_EQ(Camera::main(), main);

    scene.reset();  // an unloaded scene leaves no camera behind
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST(CameraTest, ScreenPointsAreLeftHandedWithYUpFromTheBottom) {
    Screen::reset();
    Scene scene("t");
    Node* n = scene.createNode("cam");
    auto* cam = n->addComponent<Camera>();
    cam->fieldOfView = 60.0f;
    n->setPosition({0, 0, -10});

    const glm::vec3 centre = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    const glm::vec3 corner = cam->worldToScreenPoint({halfHeight * 1080.0f / 1920.0f, halfHeight, 0});
    EXPECT_NEAR(corner.x, 1080.0f, 1e-2f) << "right edge";
    EXPECT_NEAR(corner.y, 1920.0f, 1e-2f) << "top edge";

    // Turned +90° about y the camera looks along +x, and its right is -z.
    n->setPosition({0, 0, 0});
    n->setEulerAngles({0, 90, 0});
    EXPECT_NEAR(cam->worldToScreenPoint({10, 0, 0}).x, 540.0f, 1e-2f);
    EXPECT_GT(cam->worldToScreenPoint({10, 0, -1}).x, 540.0f);
    EXPECT_GT(cam->worldToScreenPoint({10, 1, 0}).y, 960.0f);

    struct Case {
        bool orthographic;
        glm::vec3 screen;
    };
    for (const Case& c : {Case{false, {100, 1700, 7}}, Case{true, {900, 30, 3}}}) {
        cam->orthographic = c.orthographic;
        const glm::vec3 world = cam->screenToWorldPoint(c.screen);
        const glm::vec3 back = cam->worldToScreenPoint(world);
        EXPECT_NEAR(glm::distance(back, c.screen), 0.0f, 1e-2f) << "orthographic " << c.orthographic;
    }
}
