/*
 * Places the camera relative to the character and fires confetti when a level is won.
 * onLevelInit() must run first, as it stores the player that updateCameraPosition() reads; until
 * then updates do nothing.
 */
#include "game/player/MainCameraManagerScript.h"

#include "engine/core/WeakRef.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "game/player/PlayerManagerScript.h"

namespace Skyling::Camera {

void MainCameraManagerScript::describe(Engine::Fields& fields) {
    fields.component("mainCamera", mainCamera);
    fields.component("confettiParticleSystem", confettiParticleSystem);
}

void MainCameraManagerScript::onLevelInit(PlayerNS::PlayerManagerScript* player) {
    levelCompleted = false;
    playerScript = player;
    // The rotation is set only here; later updates move the node without turning the camera.
    if (mainCamera)
        mainCamera->node()->setRotation(Engine::eulerToQuat({CAMERA_X_ROTATION, CAMERA_Y_ROTATION, 0.0f}));
    // The first frame already shows the character.
    updateCameraPosition();
}

void MainCameraManagerScript::updateCameraPosition() {
    // After a failure the camera stays where it was, even while the character falls on.
    if (levelFailed || !playerScript) return;
    const glm::vec3 character = playerScript->getPlayerPosition();
    // A character at y 2 and z 30 puts the node at (6, 9.5, 16). Its x is ignored, so sideways
    // steps don't move the view.
    node()->setPosition({CAMERA_X_POSITION, character.y + CAMERA_Y_POSITION, character.z - CAMERA_Z_OFFSET});
}

void MainCameraManagerScript::onLevelCompleted() {
    levelCompleted = true;
    fireConfettiDelayed(0.3f);
}

void MainCameraManagerScript::onLevelFailed() {
    levelFailed = true;
}

void MainCameraManagerScript::fireConfettiDelayed(float seconds) {
    // The weak reference lets the particle system be destroyed during the delay; the callback then
    // does nothing.
    after(seconds, [confetti = Engine::WeakRef<Engine::ParticleSystem>(confettiParticleSystem)] {
        if (Engine::ParticleSystem* system = confetti.get()) system->play();
    });
}

}  // namespace Skyling::Camera
