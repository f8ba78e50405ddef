/*
 * Checks how the main camera is chosen and how points convert between the world and the screen.
 * The list of cameras and the screen size are shared state, so a scene must take its cameras with
 * it when it goes, and tests that depend on the screen size set or reset it first. Conversions are
 * compared with positions worked out from the field of view, and by going to the world and back.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

TEST(CameraTest, MainIsTheEnabledCameraMarkedMain) {
    // On the heap so that it can be unloaded before the test ends.
    auto scene = std::make_unique<Scene>("t");
    auto* ui = scene->createNode("UICamera")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a camera not marked main is never the main one";
    Node* rig = scene->createNode("MainCamera");
    auto* main = rig->addComponent<Camera>();
    main->isMain = true;
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCameras().size(), 2u);

    // Deactivating the node and disabling the component each take the camera out of the choice,
    // and undoing either brings it back.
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
    // Back to 1080x1920, the size the expected pixels below are worked out for.
    Screen::reset();
    Scene scene("t");
    Node* n = scene.createNode("cam");
    auto* cam = n->addComponent<Camera>();
    cam->fieldOfView = 60.0f;
    n->setPosition({0, 0, -10});

    const glm::vec3 centre = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    // z is the distance in front of the camera: from -10 to 0 is 10.
    EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
    // Half the visible height at distance 10 is 10 * tan(30°), about 5.77; the aspect then gives
    // about 3.25 to each side.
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

// A camera fitted to 9:16 shows the same width on taller screens: a point on
// the side edge at 9:16 stays on it, and the height grows instead.
TEST(CameraTest, FittedWidthHoldsOnTallerScreens) {
    Scene scene("t");
    Node* n = scene.createNode("cam");
    auto* cam = n->addComponent<Camera>();
    cam->fieldOfView = 60.0f;
    cam->fitWidthAspect = 9.0f / 16.0f;
    n->setPosition({0, 0, -10});
    const float halfWidth = 10.0f * std::tan(glm::radians(30.0f)) * 9.0f / 16.0f;
    struct Case {
        int width, height;
        // 0 means no fixed value: the field must only be wider than 60, and the side edges are
        // checked instead.
        float expectedFov;
    };
    for (const Case& c : {Case{1080, 1920, 60.0f}, Case{720, 1280, 60.0f}, Case{1080, 2400, 0.0f},
                          Case{1170, 2532, 0.0f}, Case{1080, 2520, 0.0f}, Case{1440, 1920, 60.0f}}) {
        // The point conversions take their size from Screen, so it must match the aspect passed
        // below.
        Screen::setSize(c.width, c.height);
        const float aspect = static_cast<float>(c.width) / c.height;
        const float fov = cam->verticalFieldOfView(aspect);
        if (c.expectedFov > 0.0f) {
            EXPECT_FLOAT_EQ(fov, c.expectedFov)
                << c.width << "x" << c.height << ": 9:16 or wider keeps its field";
        } else {
            // At 1080x2400 the aspect is 0.45, so holding the width multiplies the half angle's
            // tangent by 0.5625 / 0.45 = 1.25, a field of about 71.6 degrees.
            EXPECT_GT(fov, 60.0f) << c.width << "x" << c.height;
            const glm::vec3 edge = cam->worldToScreenPoint({halfWidth, 0, 0});
            EXPECT_NEAR(edge.x, static_cast<float>(c.width), 0.5f) << c.width << "x" << c.height;
            const glm::vec3 world = cam->screenToWorldPoint({0.0f, 0.0f, 10.0f});
            EXPECT_NEAR(world.x, -halfWidth, 1e-3f) << c.width << "x" << c.height;
        }
    }
    cam->fitWidthAspect = 0.0f;
    EXPECT_FLOAT_EQ(cam->verticalFieldOfView(1080.0f / 2400.0f), 60.0f) << "off: the vertical field stays";
    // The screen size outlives this test, so the last case must not leak into others.
    Screen::reset();
}
