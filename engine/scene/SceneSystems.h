#pragma once

namespace Engine {

class Scene;

// Engine systems that live with one scene (its trigger world, its navigation
// mesh): created with the scene, gone with it.
class SceneSystems {
public:
    SceneSystems();
    ~SceneSystems();
    // Frame phases the runtime calls.
    void physicsStep(Scene& scene);
    void afterUpdates(Scene& scene);
};

}  // namespace Engine
