/*
 * Registers a collider with its scene's trigger world when it is enabled and takes it out when it
 * is disabled. Enabling asks the concrete class for its shape through definition(), adds the
 * settings every shape shares and keeps the handle that SceneSystems returns. While it is enabled,
 * a stored transform version tells the physics step whether the pose must be sent again.
 */
#include "engine/world/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/world/SceneSystems.h"

namespace Engine {

void Collider::describe(Fields& f) {
    f.field("center", center);
    f.field("isTrigger", isTrigger);
}

void Collider::onEnable() {
    ColliderDefinition def = definition();
    def.center = center;
    def.isTrigger = isTrigger;
    def.layer = node()->layer();
    def.name = node()->name();
    // Packs the id with the generation in the high half: generation 2, index 5 gives
    // 0x0000000200000005. colliderOf() in SceneSystems.cpp unpacks the same layout, so the two
    // must change together.
    def.userHandle = (static_cast<uint64_t>(objectId().generation) << 32) | objectId().index;
    handle_ = SceneSystems::of(*scene()).addCollider(*this, def);
}

void Collider::onDisable() {
    // Without a scene there is no world to leave, and the handle is just cleared.
    if (scene()) SceneSystems::of(*scene()).removeCollider(*this, handle_);
    handle_ = ColliderHandle{};
}

bool Collider::moved() const {
    // The flag covers the time before the first sync, when the initial version 0 could equal the
    // node's own.
    return !synced_ || node()->transformVersion() != syncedVersion_;
}

void Collider::synced() {
    synced_ = true;
    syncedVersion_ = node()->transformVersion();
}

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f.field("size", size);
}
ColliderDefinition BoxCollider::definition() const {
    ColliderDefinition d;
    d.shape = ColliderShape::Box;
    d.size = size;
    return d;
}

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f.field("radius", radius);
}
ColliderDefinition SphereCollider::definition() const {
    ColliderDefinition d;
    d.shape = ColliderShape::Sphere;
    d.radius = radius;
    return d;
}

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f.field("radius", radius);
    f.field("height", height);
    f.field("direction", direction);
}
ColliderDefinition CapsuleCollider::definition() const {
    ColliderDefinition d;
    d.shape = ColliderShape::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

void CylinderCollider::describe(Fields& f) {
    Collider::describe(f);
    f.field("radius", radius);
    f.field("height", height);
}
ColliderDefinition CylinderCollider::definition() const {
    ColliderDefinition d;
    d.shape = ColliderShape::Cylinder;
    d.radius = radius;
    d.height = height;
    return d;
}

}  // namespace Engine
