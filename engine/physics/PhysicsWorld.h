#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BroadphaseTreeStats.h"
#include "engine/physics/ColliderContact.h"
#include "engine/physics/ColliderDefinition.h"
#include "engine/physics/ColliderHandle.h"

namespace Engine {

// Contact detection over Bullet's collision module (no dynamics). Owners set
// each collider's world pose before a step; the step reports the pairs that
// started touching (real shape contact, not bounding-box overlap) between
// layers that meet in the layer matrix.
class PhysicsWorld {
public:
    static constexpr int LAYER_COUNT = 32;
    // Closest distance at which two shapes count as touching. Slightly above 0
    // so that exactly touching faces, which the convex solver reports at
    // +1e-6 or so, still count.
    static constexpr float TOUCH_DISTANCE = 1e-4f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Validates the definition (bad values are logged with the collider's
    // name and replaced by safe ones). The collider starts at the origin,
    // unrotated, unscaled.
    ColliderHandle addCollider(const ColliderDefinition& definition);
    // Drops the collider and every pair it was part of. False for a stale handle.
    bool removeCollider(ColliderHandle handle);
    bool contains(ColliderHandle handle) const;
    std::size_t colliderCount() const;

    // World pose of the owner; the collider's centre offset and size follow
    // the scale. Calls that change nothing cost next to nothing.
    bool setTransform(ColliderHandle handle, const glm::vec3& position, const glm::quat& rotation,
                      const glm::vec3& lossyScale = glm::vec3(1.0f));

    // Symmetric 32x32 matrix, every pair of layers on by default. Changes apply
    // from the next step.
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // Detects contacts. Each pair is reported once when it starts touching and
    // again only after it has stopped touching for at least one step.
    void step();
    // Enter events of the last step, sorted by (first.index, second.index).
    // Valid until the next step; a handle in it may have been removed since.
    std::span<const ColliderContact> contactEnters() const;

    BroadphaseTreeStats broadphaseTreeStats() const;

    // A live collider as it is now (the definition as validated, the last
    // pose), for tools that replay a world elsewhere.
    struct ColliderState {
        ColliderHandle handle;
        ColliderDefinition definition;  // no name, no user values
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    void forEachCollider(const std::function<void(const ColliderState&)>& visit) const;

    int layer(ColliderHandle handle) const;  // -1 for a stale handle
    bool isTrigger(ColliderHandle handle) const;
    void* userPointer(ColliderHandle handle) const;
    std::uint64_t userHandle(ColliderHandle handle) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
