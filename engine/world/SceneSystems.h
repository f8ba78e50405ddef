#pragma once

#include "engine/physics/ColliderHandle.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class NavMesh;
class PhysicsWorld;
struct ColliderDefinition;

// Engine systems that live with one scene: its trigger world and its
// navigation mesh. The runtime attaches them to each scene it builds, with
// the run's layer matrix; gone with the scene.
class SceneSystems final : public SceneAttachment {
public:
    explicit SceneSystems(const LayerMatrix& layers = {});
    ~SceneSystems() override;

    // The scene's systems; a scene made without the runtime gets them on
    // first use, every layer meeting every other.
    static SceneSystems& of(Scene& scene) {
        if (auto* attached = static_cast<SceneSystems*>(scene.attachment())) return *attached;
        return attach(scene, {});
    }
    static SceneSystems& attach(Scene& scene, const LayerMatrix& layers);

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
