/*
 * Keeps colliders in an array of slots and reports the pairs that began to touch in each step,
 * with Bullet used for collision detection only. Adding a collider or setting its pose updates the
 * Bullet object at once and queues the slot as dirty. A step passes on changed layer rows, renews
 * the bounds of the dirty slots, finds overlapping pairs, computes their contacts and compares the
 * sorted touching pairs with those of the step before. A handle is a slot index plus a generation,
 * so a handle to a removed collider no longer matches once its slot is used again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>
#include "engine/physics/BulletCollisionHeaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/LayeredBroadphase.h"

namespace Engine {
namespace {

// Below this a dimension is treated as this: zero-sized convex shapes make the
// distance solver divide by zero.
constexpr float MIN_EXTENT = 1e-4f;

// Bullet rounds box and cylinder edges by a margin that it takes from inside
// the given extents. The default 0.04 is more than a thin or small shape has:
// its inner extents would go negative. Keep the margin at most a tenth of the
// smallest half extent, as Bullet's own constructors do.
btScalar safeMargin(btScalar smallestHalfExtent) {
    // A half extent of 0.5 keeps the default 0.04, since a tenth of it is 0.05; a half extent of
    // 0.1 gets 0.01.
    return std::min(btScalar(CONVEX_DISTANCE_MARGIN), btScalar(0.1) * smallestHalfExtent);
}

// The shapes keep their local scaling at 1 and are resized in place: Bullet's
// scaling keeps the margin unscaled (thin boxes break) and scales spheres and
// capsules by one axis only.
class BoxShape final : public btBoxShape {
public:
    BoxShape() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
    void resize(const btVector3& halfExtents) {
        // The margin comes first because the stored dimensions are what is left inside it: half
        // extents (0.5, 0.05, 0.5) give a margin of 0.005 and store (0.495, 0.045, 0.495).
        m_collisionMargin = safeMargin(halfExtents[halfExtents.minAxis()]);
        m_implicitShapeDimensions =
            halfExtents - btVector3(m_collisionMargin, m_collisionMargin, m_collisionMargin);
    }
};

class CylinderShape final : public btCylinderShape {
public:
    CylinderShape() : btCylinderShape(btVector3(0.5f, 0.5f, 0.5f)) {}
    // The cylinder stands along y, so the radius goes to x and z and the half height to y, each
    // less the margin.
    void resize(btScalar radius, btScalar halfHeight) {
        m_collisionMargin = safeMargin(std::min(radius, halfHeight));
        const btScalar r = radius - m_collisionMargin;
        m_implicitShapeDimensions.setValue(r, halfHeight - m_collisionMargin, r);
    }
};

class CapsuleShape final : public btCapsuleShape {
public:
    explicit CapsuleShape(int axis) : btCapsuleShape() {
        // The axis must be set before the resize, which writes the half segment to that axis.
        m_upAxis = axis;
        resize(0.5f, 0.5f);
    }
    // The whole radius is margin; the implicit part is the segment between the caps.
    void resize(btScalar radius, btScalar halfSegment) {
        m_implicitShapeDimensions.setValue(radius, radius, radius);
        // Overwrites the radius on the up axis only; the other two axes keep it, and Bullet reads
        // the capsule's radius from one of those.
        m_implicitShapeDimensions[m_upAxis] = halfSegment;
        m_collisionMargin = radius;
    }
};

// One slot of the collider array. The object and the shape live on the heap because Bullet holds
// raw pointers to them, which must stay good when the array grows and moves its slots.
struct Collider {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btConvexInternalShape> shape;
    ColliderShape kind = ColliderShape::Box;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    glm::vec3 center{0.0f};
    int layer = 0;
    // Stored and handed back only: contacts are collected the same way for triggers and for other
    // colliders.
    bool isTrigger = false;
    void* userPointer = nullptr;
    std::uint64_t userHandle = 0;

    // The last accepted pose, with the rotation at unit length. setTransform compares against it
    // to skip a pose that has not changed.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // Goes up by one at each removal and is carried over when the slot is used again.
    std::uint32_t generation = 0;
    bool alive = false;
    // True while the slot's index waits in dirtySlots, which keeps each index in that list at most
    // once.
    bool dirty = false;
    // Limits the log to one message per collider, even when good poses come between the bad ones.
    bool reportedBadTransform = false;
    std::string name;
};

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Drops the sign and lifts tiny values: -2 gives 2, and 0 gives 0.0001.
float positiveExtent(float value) {
    return std::max(std::fabs(value), MIN_EXTENT);
}

// Works out the shape's real size from the definition and the scale. The casts rely on kind naming
// the type that addCollider created, so the two must never change apart. A mirrored (negative)
// scale counts by its size alone.
void resizeShape(Collider& c) {
    const glm::vec3 s = glm::abs(c.scale);
    switch (c.kind) {
        case ColliderShape::Box: {
            const glm::vec3 half = glm::abs(c.size) * s * 0.5f;
            static_cast<BoxShape*>(c.shape.get())
                ->resize(btVector3(positiveExtent(half.x), positiveExtent(half.y), positiveExtent(half.z)));
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 3, 2)
            // becomes 1.5.
            const float r = c.radius * std::max({s.x, s.y, s.z});
            static_cast<btSphereShape*>(c.shape.get())->setUnscaledRadius(positiveExtent(r));
            break;
        }
        case ColliderShape::Capsule: {
            const int a = c.direction;
            // The two axes across the capsule: for direction 1 (y) these are 2 (z) and 0 (x). The
            // larger scale of the two sets the radius.
            const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            const float r = positiveExtent(c.radius * across);
            // The height includes both caps: height 2 with radius 0.5 at scale 1 leaves a half
            // segment of 0.5. A height of no more than two radii leaves only the minimum, which is
            // nearly a sphere.
            const float halfSegment = std::max(0.5f * c.height * s[a] - r, MIN_EXTENT);
            static_cast<CapsuleShape*>(c.shape.get())->resize(r, halfSegment);
            break;
        }
        case ColliderShape::Cylinder: {
            const float r = c.radius * std::max(s.x, s.z);
            static_cast<CylinderShape*>(c.shape.get())
                ->resize(positiveExtent(r), positiveExtent(0.5f * c.height * s.y));
            break;
        }
    }
}

void placeObject(Collider& c) {
    // The centre is an offset in the collider's own space, so it is scaled, then rotated, then
    // moved. Offset (1, 0, 0) at scale 2, turned 90 degrees about z, lands at (0, 2, 0) from the
    // position. The scale keeps its sign here, so mirroring moves the centre to the other side.
    const glm::vec3 origin = c.position + c.rotation * (c.scale * c.center);
    btTransform t;
    t.setOrigin(btVector3(origin.x, origin.y, origin.z));
    t.setRotation(btQuaternion(c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w));
    c.object->setWorldTransform(t);
}

// Bullet's pools hold 4096 contact manifolds and algorithms by default, 4.4 MB
// written through when the world is made. The bot's fifteen levels never have
// more than 18 at once; past the pool Bullet takes from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    // Puts the lower index in the high half, so that both orders of a pair give one key: (7, 3)
    // and (3, 7) both become 3 high, 7 low.
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

// The order of the members matters: the world is built from the dispatcher, broadphase and
// configuration, so they come before it and outlive it.
struct PhysicsWorld::Impl {
    std::array<std::uint32_t, LAYER_COUNT> layerRows{};
    // Set when a row changes and cleared by step(), so that many changes between two steps reach
    // the broadphase as one update.
    bool layersChanged = false;

    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    LayeredBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    std::vector<Collider> colliders;
    // Indices of removed colliders; the one freed last is used first.
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> dirtySlots;
    std::size_t aliveCount = 0;

    // Sorted keys of the pairs touching after the last step, and the scratch
    // list the step builds before swapping the two.
    std::vector<std::uint64_t> touching;
    std::vector<std::uint64_t> touchingNow;
    // The result of the last step, replaced by the next one.
    std::vector<ColliderContact> enters;

    Impl() {
        // Every layer meets every layer, itself included, until setLayersCollide says otherwise.
        layerRows.fill(0xFFFFFFFFu);
        // step() renews the bounds of the colliders that moved, never of all.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (Collider& c : colliders) {
            // The colliders are destroyed before the world, which would be left with pointers to
            // freed objects. Removed slots have no object any more and are skipped.
            if (c.alive) world.removeCollisionObject(c.object.get());
        }
    }

    // Null for an index out of range, an empty slot or an old generation. The pointer holds only
    // until a collider is added, since that may move the array.
    Collider* find(ColliderHandle h) {
        if (h.index >= colliders.size()) return nullptr;
        Collider& c = colliders[h.index];
        return c.alive && c.generation == h.generation ? &c : nullptr;
    }
    const Collider* find(ColliderHandle h) const { return const_cast<Impl*>(this)->find(h); }

    void markDirty(std::uint32_t index) {
        Collider& c = colliders[index];
        if (c.dirty) return;
        c.dirty = true;
        dirtySlots.push_back(index);
    }

    // Builds the sorted list of touching pairs from Bullet's contact manifolds. A manifold alone
    // does not mean touching: it can be empty, or hold points that are still a gap apart, so one
    // point within TOUCH_DISTANCE is required.
    void collectTouching() {
        touchingNow.clear();
        const int manifoldCount = dispatcher.getNumManifolds();
        for (int i = 0; i < manifoldCount; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touches = false;
            for (int p = 0; p < m->getNumContacts() && !touches; ++p) {
                touches = m->getContactPoint(p).getDistance() <= TOUCH_DISTANCE;
            }
            if (!touches) continue;
            // addCollider stored the slot index as the user index, which leads from a Bullet
            // object back to its collider.
            touchingNow.push_back(pairKey(static_cast<std::uint32_t>(m->getBody0()->getUserIndex()),
                                          static_cast<std::uint32_t>(m->getBody1()->getUserIndex())));
        }
        // collectEnters walks this list beside the previous one and needs both in ascending order;
        // sorting also brings equal keys together, so that a pair with several manifolds is kept
        // once.
        std::sort(touchingNow.begin(), touchingNow.end());
        touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
    }

    ColliderHandle handleOf(std::uint32_t index) const { return {index, colliders[index].generation}; }

    // Finds the keys that are new since the last step in one pass over two sorted lists. With (3,
    // 7) and (5, 9) before and (3, 7) and (4, 6) now, only (4, 6) is reported; the end of (5, 9)
    // goes unreported.
    void collectEnters() {
        enters.clear();
        auto before = touching.begin();
        for (std::uint64_t key : touchingNow) {
            while (before != touching.end() && *before < key) ++before;
            if (before != touching.end() && *before == key) continue;
            enters.push_back(
                {handleOf(std::uint32_t(key >> 32)), handleOf(std::uint32_t(key & 0xFFFFFFFFu))});
        }
        // Makes this step's list the one to compare with next time. Swapping keeps the storage of
        // both lists for later steps.
        touching.swap(touchingNow);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Bad values are logged and replaced rather than refused, so the caller gets a live handle in
// every case. The collider starts at the origin, unrotated and at scale 1, until setTransform
// gives it a pose.
ColliderHandle PhysicsWorld::addCollider(const ColliderDefinition& d) {
    const std::string name = d.name.empty() ? std::string("(unnamed)") : std::string(d.name);
    auto complain = [&](const std::string& what) {
        Log::error(fmt::format("Physics: collider '{}': {}", name, what));
    };

    Collider c;
    c.kind = d.shape;
    c.name = name;
    c.layer = d.layer;
    if (d.layer < 0 || d.layer >= LAYER_COUNT) {
        complain(fmt::format("layer {} is outside 0..{}; using 0", d.layer, LAYER_COUNT - 1));
        c.layer = 0;
    }
    c.center = d.center;
    if (!finite(d.center)) {
        complain("centre is not a finite vector; using (0, 0, 0)");
        c.center = glm::vec3(0.0f);
    }
    switch (d.shape) {
        case ColliderShape::Box:
            c.size = d.size;
            // The finite test is needed beside the comparisons, because a NaN compares false with
            // everything and would pass them.
            if (!finite(d.size) || d.size.x <= 0.0f || d.size.y <= 0.0f || d.size.z <= 0.0f) {
                complain(fmt::format("box size ({}, {}, {}) must be positive; using (1, 1, 1)", d.size.x,
                                     d.size.y, d.size.z));
                c.size = glm::vec3(1.0f);
            }
            c.shape = std::make_unique<BoxShape>();
            break;
        case ColliderShape::Sphere:
        case ColliderShape::Capsule:
        case ColliderShape::Cylinder:
            c.radius = d.radius;
            c.height = d.height;
            if (!std::isfinite(d.radius) || d.radius <= 0.0f) {
                complain(fmt::format("radius {} must be positive; using 0.5", d.radius));
                c.radius = 0.5f;
            }
            // Zero is allowed, as resizeShape lifts it to the minimum extent. A sphere's height is
            // never used, so it is not checked.
            if (d.shape != ColliderShape::Sphere && (!std::isfinite(d.height) || d.height < 0.0f)) {
                complain(fmt::format("height {} must not be negative; using 2", d.height));
                c.height = 2.0f;
            }
            if (d.shape == ColliderShape::Capsule) {
                c.direction = d.direction;
                if (d.direction < 0 || d.direction > 2) {
                    complain(fmt::format("capsule direction {} is not 0, 1 or 2; using 1 (y)", d.direction));
                    c.direction = 1;
                }
                c.shape = std::make_unique<CapsuleShape>(c.direction);
            } else if (d.shape == ColliderShape::Cylinder) {
                c.shape = std::make_unique<CylinderShape>();
            } else {
                c.shape = std::make_unique<btSphereShape>(0.5f);
            }
            break;
    }
    c.isTrigger = d.isTrigger;
    c.userPointer = d.userPointer;
    c.userHandle = d.userHandle;
    // The shapes were made with placeholder dimensions; this gives them their real ones.
    resizeShape(c);

    std::uint32_t index;
    if (!impl_->freeSlots.empty()) {
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
        // The new record starts at generation 0, so the slot's own count must be carried over, or
        // handles to earlier colliders in this slot could match again.
        c.generation = impl_->colliders[index].generation;
        impl_->colliders[index] = std::move(c);
    } else {
        index = static_cast<std::uint32_t>(impl_->colliders.size());
        impl_->colliders.push_back(std::move(c));
        // Every slot fits in the dirty list, so that a step never grows it.
        if (impl_->dirtySlots.capacity() < impl_->colliders.size())
            impl_->dirtySlots.reserve(std::max(2 * impl_->dirtySlots.capacity(), impl_->colliders.size()));
    }
    // Taken only now, because the push above may have moved the array.
    Collider& slot = impl_->colliders[index];
    slot.alive = true;
    slot.dirty = false;

    slot.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.shape.get());
    // Owners move every collider, so none is static to Bullet; no dynamics
    // means nothing to respond to a contact.
    object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet skips a pair when both of its objects are asleep, so none may fall asleep.
    object.setActivationState(DISABLE_DEACTIVATION);
    // The slot for contact reports; the layer for the broadphase.
    object.setUserIndex(static_cast<int>(index));
    object.setUserIndex2(slot.layer);
    placeObject(slot);
    // Bullet computes the box and creates the broadphase proxy inside this call, so the shape,
    // pose and layer must all be set before it.
    impl_->world.addCollisionObject(&object);
    impl_->markDirty(index);
    ++impl_->aliveCount;
    return {index, slot.generation};
}

bool PhysicsWorld::removeCollider(ColliderHandle handle) {
    Collider* c = impl_->find(handle);
    if (!c) return false;
    // Must come before the resets below: the world still uses the object and its shape while it
    // takes them out.
    impl_->world.removeCollisionObject(c->object.get());
    c->object.reset();
    c->shape.reset();
    const bool wasDirty = c->dirty;
    c->alive = false;
    c->dirty = false;
    c->userPointer = nullptr;
    // From here on, all handles given out for this collider fail in find().
    ++c->generation;
    const std::uint32_t index = handle.index;
    // Forgets the pairs of this slot. Otherwise a new collider in the same slot, touching the same
    // partner, would seem to have touched it already and its enter would be lost.
    std::erase_if(impl_->touching, [index](std::uint64_t key) {
        return std::uint32_t(key >> 32) == index || std::uint32_t(key & 0xFFFFFFFFu) == index;
    });
    // An index left in the list would lead step() to an object that no longer exists.
    if (wasDirty) std::erase(impl_->dirtySlots, index);
    impl_->freeSlots.push_back(index);
    --impl_->aliveCount;
    return true;
}

bool PhysicsWorld::contains(ColliderHandle handle) const {
    return impl_->find(handle) != nullptr;
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->aliveCount;
}

// Returns true when the pose is in force, also when nothing changed, and false for a dead handle
// or a refused pose. Contacts follow at the next step().
bool PhysicsWorld::setTransform(ColliderHandle handle, const glm::vec3& position, const glm::quat& rotation,
                                const glm::vec3& lossyScale) {
    Collider* c = impl_->find(handle);
    if (!c) return false;
    // A rotation need not arrive at unit length: it is divided by this. A length of zero or one
    // that is not finite has no direction to keep, so the pose is refused.
    const float length = std::sqrt(glm::dot(rotation, rotation));
    if (!finite(position) || !finite(lossyScale) || !std::isfinite(length) || length <= 0.0f) {
        if (!c->reportedBadTransform) {
            Log::error(
                fmt::format("Physics: collider '{}': pose is not finite; keeping the last one", c->name));
            c->reportedBadTransform = true;
        }
        return false;
    }
    const glm::quat unitRotation = rotation / length;
    const bool scaleChanged = lossyScale != c->scale;
    // An exact match leaves the slot clean, which spares the step from renewing its bounds.
    if (!scaleChanged && position == c->position && unitRotation == c->rotation) return true;
    c->position = position;
    c->rotation = unitRotation;
    if (scaleChanged) {
        c->scale = lossyScale;
        resizeShape(*c);
    }
    placeObject(*c);
    impl_->markDirty(handle.index);
    return true;
}

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= LAYER_COUNT || layerB < 0 || layerB >= LAYER_COUNT) {
        Log::error(fmt::format("Physics: layer pair ({}, {}) is outside 0..{}; ignored", layerA, layerB,
                               LAYER_COUNT - 1));
        return;
    }
    // Without a real change the flag stays clear, and the next step does not send the rows again.
    if (layersCollide(layerA, layerB) == collide) return;
    // Both rows are written to keep the matrix symmetric: for layers 2 and 5, bit 5 of row 2 and
    // bit 2 of row 5. For a layer with itself the same bit is written twice, with the same result.
    auto set = [&](int row, int column) {
        if (collide) {
            impl_->layerRows[row] |= 1u << column;
        } else {
            impl_->layerRows[row] &= ~(1u << column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl_->layersChanged = true;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= LAYER_COUNT || layerB < 0 || layerB >= LAYER_COUNT) return false;
    return ((impl_->layerRows[layerA] >> layerB) & 1u) != 0;
}

// The order is fixed: pairs come from the current rows and bounds, contacts from the pairs, and
// enters from the contacts.
void PhysicsWorld::step() {
    Impl& w = *impl_;
    if (w.layersChanged) {
        w.broadphase.setLayerRows(w.layerRows);
        w.layersChanged = false;
    }
    for (std::uint32_t index : w.dirtySlots) {
        Collider& c = w.colliders[index];
        c.dirty = false;
        w.world.updateSingleAabb(c.object.get());
    }
    w.dirtySlots.clear();
    w.world.computeOverlappingPairs();
    w.dispatcher.dispatchAllCollisionPairs(w.broadphase.getOverlappingPairCache(), w.world.getDispatchInfo(),
                                           &w.dispatcher);
    w.collectTouching();
    w.collectEnters();
}

// A view of the list inside the world, good until the next step(). It may name a collider removed
// since then, whose handle contains() no longer accepts.
std::span<const ColliderContact> PhysicsWorld::contactEnters() const {
    return impl_->enters;
}

// Visits live colliders in slot order, which is not the order of adding once slots have been
// reused. One state object serves all visits, so a visitor must copy what it wants to keep. The
// definition holds the corrected values, not those first passed in; its name and user values stay
// at their defaults.
void PhysicsWorld::forEachCollider(const std::function<void(const ColliderState&)>& visit) const {
    ColliderState state;
    for (std::uint32_t index = 0; index < impl_->colliders.size(); ++index) {
        const Collider& c = impl_->colliders[index];
        if (!c.alive) continue;
        state.handle = impl_->handleOf(index);
        state.definition = ColliderDefinition{};
        state.definition.shape = c.kind;
        state.definition.size = c.size;
        state.definition.radius = c.radius;
        state.definition.height = c.height;
        state.definition.direction = c.direction;
        state.definition.center = c.center;
        state.definition.layer = c.layer;
        state.definition.isTrigger = c.isTrigger;
        state.position = c.position;
        state.rotation = c.rotation;
        state.scale = c.scale;
        visit(state);
    }
}

BroadphaseTreeStats PhysicsWorld::broadphaseTreeStats() const {
    return impl_->broadphase.treeStats();
}

// Gives -1 for a dead handle, which no collider can have as its layer.
int PhysicsWorld::layer(ColliderHandle handle) const {
    const Collider* c = impl_->find(handle);
    return c ? c->layer : -1;
}

bool PhysicsWorld::isTrigger(ColliderHandle handle) const {
    const Collider* c = impl_->find(handle);
    return c && c->isTrigger;
}

// Null can mean a dead handle or a collider added without a pointer; contains() tells them apart.
void* PhysicsWorld::userPointer(ColliderHandle handle) const {
    const Collider* c = impl_->find(handle);
    return c ? c->userPointer : nullptr;
}

// Zero is just as ambiguous here.
std::uint64_t PhysicsWorld::userHandle(ColliderHandle handle) const {
    const Collider* c = impl_->find(handle);
    return c ? c->userHandle : 0;
}

}  // namespace Engine
