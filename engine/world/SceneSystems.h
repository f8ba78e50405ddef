#pragma once

#include "engine/physics/ColliderHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class NavMesh;
class PhysicsWorld;
class Scene;
struct ColliderDefinition;

// Engine systems that live with one scene: its trigger world and its
// navigation mesh. Created with the scene, gone with it.
class SceneSystems {
public:
    SceneSystems();
    ~SceneSystems();

    // Which physics layers meet, for every scene created from now on.
    static void setDefaultLayersCollide(int layerA, int layerB, bool collide);
    static void resetDefaultLayers();

    PhysicsWorld& physics() { return *physics_; }
    NavMesh& navMesh() { return *navMesh_; }
    const NavMesh& navMesh() const { return *navMesh_; }

    ColliderHandle addCollider(Collider& collider, const ColliderDefinition& definition);
    void removeCollider(Collider& collider, ColliderHandle handle);
    size_t colliderCount() const { return colliders_.size(); }

    // Builds the navigation mesh from the scene's NavMeshSurface components.
    void buildNavMesh(Scene& scene);

    // Frame phases the runtime calls: sync collider poses, detect contacts and
    // deliver trigger-enter calls; then anything that follows the updates.
    void physicsStep(Scene& scene);
    void afterUpdates(Scene& scene);

private:
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<NavMesh> navMesh_;
    std::vector<Collider*> colliders_;
    std::vector<uint32_t> contactScratch_;
};

}  // namespace Engine
