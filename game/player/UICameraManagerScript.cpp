/*
 * Looks the camera up on its own node at every call and keeps no pointer.
 */
#include "game/player/UICameraManagerScript.h"

#include "engine/render/Camera.h"

namespace Skyling::Camera {

Engine::Camera* UICameraManagerScript::getUICamera() const {
    return getComponent<Engine::Camera>();
}

}  // namespace Skyling::Camera
