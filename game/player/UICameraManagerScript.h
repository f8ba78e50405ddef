#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
}

namespace Skyling::Camera {

// Hands out the UI camera; its node is the parent of views and screen-space objects.
class UICameraManagerScript : public Engine::Behaviour {
public:
    Engine::Camera* getUICamera() const;
};

}  // namespace Skyling::Camera
