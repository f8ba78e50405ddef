#pragma once

#include "engine/physics/ColliderDefinition.h"
#include "engine/physics/ColliderHandle.h"
#include "engine/scene/Component.h"

namespace Engine {

// A collider on a node: registered with its scene's trigger world while it is
// active and enabled, its pose synced from the node's transform every step.
// Its layer is its node's layer.
class Collider : public Component {
public:
    glm::vec3 center{0.0f};
    bool isTrigger = true;

    void describe(Fields& fields) override;
    void onEnable() override;
    void onDisable() override;

    ColliderHandle handle() const { return handle_; }
    // The shape in the owner's local units.
    virtual ColliderDefinition definition() const = 0;

    // Whether the node's world pose may have changed since the world last
    // had it: most colliders of a level never move, and the step skips them.
    bool moved() const;
    void synced();

private:
    ColliderHandle handle_;
    uint32_t syncedVersion_ = 0;
    bool synced_ = false;
};

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};
    void describe(Fields& fields) override;
    ColliderDefinition definition() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    void describe(Fields& fields) override;
    ColliderDefinition definition() const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z
    void describe(Fields& fields) override;
    ColliderDefinition definition() const override;
};

class CylinderCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // along local y
    void describe(Fields& fields) override;
    ColliderDefinition definition() const override;
};

// Marks the node that carries a body: contacts of colliders below it are
// also delivered to this node's behaviours.
class Rigidbody final : public Component {};

}  // namespace Engine
