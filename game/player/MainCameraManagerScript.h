/*
 * Declares the level camera's component: its offsets, its references and the level events that
 * steer it.
 */
#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
class ParticleSystem;
}  // namespace Engine

namespace Skyling::PlayerNS {
class PlayerManagerScript;
}

namespace Skyling::Camera {

// Follows the character from behind, above and to the right; not sideways.
class MainCameraManagerScript : public Engine::Behaviour {
public:
    Engine::Camera* mainCamera = nullptr;
    // Optional: with none set, the delayed confetti call finds nothing to play.
    Engine::ParticleSystem* confettiParticleSystem = nullptr;

    static constexpr float CAMERA_X_ROTATION = 12.0f;
    static constexpr float CAMERA_Y_ROTATION = -18.0f;
    // A fixed world position, unlike the y and z values below, which are applied relative to the
    // character.
    static constexpr float CAMERA_X_POSITION = 6.0f;
    static constexpr float CAMERA_Y_POSITION = 7.5f;
    static constexpr float CAMERA_Z_OFFSET = 14.0f;

    // Not owned. It is null before onLevelInit(), and updateCameraPosition() checks for that.
    PlayerNS::PlayerManagerScript* playerScript = nullptr;
    bool levelCompleted = false;
    // Once true, it makes updateCameraPosition() return early, so the view stops following.
    bool levelFailed = false;

    void describe(Engine::Fields& fields) override;
    void onLevelInit(PlayerNS::PlayerManagerScript* playerScript);
    void updateCameraPosition();
    void onLevelCompleted();
    void onLevelFailed();
    void fireConfettiDelayed(float seconds);
};

}  // namespace Skyling::Camera
