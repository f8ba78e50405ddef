/*
 * Checks where the camera rig stands relative to the character and when the confetti starts. The
 * fixture builds a rig with a camera and a particle system below it; a test then initialises the
 * player, hands it to onLevelInit, and either moves the player node and asks for a camera update
 * by hand or lets frames pass. The expected rig positions share one rule: x stays at 6, y is the
 * character's plus 7.5 and z is the character's minus 14.
 */
#include "engine/render/Camera.h"
#include "game/player/MainCameraManagerScript.h"
#include "game/player/UICameraManagerScript.h"
#include "tests/player/PlayerSceneFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using Skyling::Camera::MainCameraManagerScript;

class MainCameraManager : public PlayerSceneFixture {
protected:
    MainCameraManager() {
        scene.beginBuild();
        rig = scene.createNode("CameraRig");
        cameraManager = rig->addComponent<MainCameraManagerScript>();
        // The camera is a child of the rig and is carried along by it, so the tests check the
        // rig's position and take just the view direction from the camera.
        cameraManager->mainCamera = scene.createNode("MainCamera", rig)->addComponent<Engine::Camera>();
        confetti = scene.createNode("Confetti", rig)->addComponent<Engine::ParticleSystem>();
        // If it played from the start, the delayed start could not be told apart.
        confetti->playOnAwake = false;
        confetti->looping = false;
        confetti->maxParticles = 16;
        cameraManager->confettiParticleSystem = confetti;
        scene.endBuild();
    }

    void expectRigAt(const glm::vec3& expected, const char* what) {
        const glm::vec3 p = rig->position();
        EXPECT_NEAR(p.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(p.y, expected.y, 1e-5f) << what;
        EXPECT_NEAR(p.z, expected.z, 1e-5f) << what;
    }

    Engine::Node* rig = nullptr;
    MainCameraManagerScript* cameraManager = nullptr;
    Engine::ParticleSystem* confetti = nullptr;
};

}  // namespace

TEST_F(MainCameraManager, LooksDownAndLeftAndFollowsForwardAndUpOnly) {
    init({-3, 2, 40});
    // The rig is moved away and turned first, so the placement checked below has to come from
    // onLevelInit.
    rig->setPosition({0, 0, 0});
    rig->setRotation(Engine::eulerToQuat({0, 30, 0}));  // the camera's own rotation is world-set anyway
    cameraManager->onLevelInit(player);
    expectRigAt({6, 9.5f, 26}, "placed at init, before the first frame");
    const glm::vec3 forward = cameraManager->mainCamera->node()->forward();
    EXPECT_LT(forward.y, 0.0f) << "pitched down";
    EXPECT_LT(forward.x, 0.0f) << "turned left";
    // The forward vector has length 1, so its downward part is the sine of the pitch, however far
    // the camera is turned sideways.
    EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 12.0f, 1e-3f);

    struct Case {
        glm::vec3 character, rig;
        const char* what;
    };
    // In the second case y is -4 + 7.5 = 3.5 and z is 41.5 - 14 = 27.5, while x keeps its 6.
    const Case cases[] = {
        {{5, 2, 40}, {6, 9.5f, 26}, "sideways moves do not move the camera"},
        {{0, -4, 41.5f}, {6, 3.5f, 27.5f}, "forward and down"},
    };
    for (const Case& c : cases) {
        playerNode->setPosition(c.character);
        cameraManager->updateCameraPosition();
        expectRigAt(c.rig, c.what);
    }
}

TEST_F(MainCameraManager, StopsFollowingAfterAFailure) {
    init({0, 0, 10});
    cameraManager->onLevelInit(player);
    cameraManager->onLevelCompleted();  // completion does not change the follow
    playerNode->setPosition({0, 1, 12});
    cameraManager->updateCameraPosition();
    expectRigAt({6, 8.5f, -2}, "follows after completion");

    cameraManager->onLevelFailed();
    // If the rig still followed, it would now be at y -12.5 and z 1.
    playerNode->setPosition({0, -20, 15});  // falls on after the failure
    cameraManager->updateCameraPosition();
    expectRigAt({6, 8.5f, -2}, "frozen where it was");
}

TEST_F(MainCameraManager, ConfettiStartsThreeTenthsOfASecondAfterCompletion) {
    init({0, 0, 0});
    cameraManager->onLevelInit(player);
    // These frames make the delay count from the completion; counted from the level's start, the
    // confetti would begin seven frames too early.
    for (int i = 0; i < 7; ++i) frame();  // completion at an arbitrary game time
    cameraManager->onLevelCompleted();
    EXPECT_TRUE(cameraManager->levelCompleted);
    for (int i = 0; i < 17; ++i) frame();
    EXPECT_FALSE(confetti->isPlaying()) << "17 frames are 0.283 s";
    frame();
    EXPECT_TRUE(confetti->isPlaying()) << "18 frames are 0.3 s";
    EXPECT_EQ(cameraManager->pendingDelayedActions(), 0u);
}

TEST_F(MainCameraManager, UICameraIsTheCameraOnItsOwnNode) {
    Engine::Node* uiNode = scene.createNode("UICamera");
    auto* uiCameraManager = uiNode->addComponent<Skyling::Camera::UICameraManagerScript>();
    // The null answer must not be kept: the same call has to find the camera once it has been
    // added.
    EXPECT_EQ(uiCameraManager->getUICamera(), nullptr);
    auto* camera = uiNode->addComponent<Engine::Camera>();
    EXPECT_EQ(uiCameraManager->getUICamera(), camera);
}
