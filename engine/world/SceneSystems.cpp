/*
 * Ties a scene's components to its physics world and navigation mesh. Colliders join and leave the
 * list here as they are enabled and disabled, and each physics step sends changed poses, steps the
 * world and turns new contacts into onTriggerEnter calls. Contacts name colliders by handle, and
 * the id packed into the user handle leads back to the component. The navigation mesh is built
 * separately, from all surfaces at once.
 */
#include "engine/world/SceneSystems.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "engine/world/NavMeshSurface.h"

#include <algorithm>

namespace Engine {

namespace {

// Undoes the packing in Collider::onEnable(): low half index, high half generation. The cast
// relies on user handles in this world holding ids of colliders and of nothing else.
Collider* colliderOf(PhysicsWorld& world, ColliderHandle h) {
    const uint64_t packed = world.userHandle(h);
    const ObjectId id{static_cast<uint32_t>(packed & 0xFFFFFFFFu), static_cast<uint32_t>(packed >> 32)};
    return static_cast<Collider*>(Object::resolve(id));
}

// Unity-like delivery: the collider's own node, then the nearest ancestor that
// carries a body (when it is another node).
void deliver(Collider& self, Collider& other) {
    Node* node = self.node();
    auto callAll = [&other](Node* n) {
        const auto& components = n->components();
        // Indexing with the size read again on each pass lets a called behaviour add components to
        // this node during the loop.
        for (size_t i = 0; i < components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(components[i].get()); b && b->isActiveAndEnabled())
                b->onTriggerEnter(other);
    };
    callAll(node);
    for (Node* n = node->parent(); n; n = n->parent()) {
        if (n->getComponent<Rigidbody>()) {
            callAll(n);
            break;
        }
    }
}

}  // namespace

SceneSystems::SceneSystems(const LayerMatrix& layers)
    : physics_(std::make_unique<PhysicsWorld>()), navMesh_(std::make_unique<NavMesh>()) {
    // Starting b at a visits each pair of layers once, a layer with itself included: three layers
    // would take six calls.
    for (int a = 0; a < LayerMatrix::LAYERS; ++a)
        for (int b = a; b < LayerMatrix::LAYERS; ++b) physics_->setLayersCollide(a, b, layers.collide(a, b));
}

SceneSystems& SceneSystems::attach(Scene& scene, const LayerMatrix& layers) {
    auto systems = std::make_unique<SceneSystems>(layers);
    // The reference is taken before the move, which leaves the local pointer null; the object
    // itself stays where it is.
    SceneSystems& made = *systems;
    scene.setAttachment(std::move(systems));
    return made;
}

// Defined here because the unique_ptr members need the full PhysicsWorld and NavMesh types to
// delete them, and the header only declares those.
SceneSystems::~SceneSystems() = default;

ColliderHandle SceneSystems::addCollider(Collider& collider, const ColliderDefinition& definition) {
    const ColliderHandle h = physics_->addCollider(definition);
    const Node* n = collider.node();
    physics_->setTransform(h, n->position(), n->rotation(), n->lossyScale());
    // The pose has just been sent, so the next step skips this collider unless its node moves
    // first.
    collider.synced();
    colliders_.push_back(&collider);
    return h;
}

void SceneSystems::removeCollider(Collider& collider, ColliderHandle handle) {
    if (!handle.isNull()) physics_->removeCollider(handle);
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    // The last entry fills the gap, so order is not kept: removing B from A, B, C, D leaves A, D,
    // C.
    if (it != colliders_.end()) {
        *it = colliders_.back();
        colliders_.pop_back();
    }
}

void SceneSystems::buildNavMesh(Scene& scene) {
    std::vector<NavMeshSurface*> surfaces;
    scene.findObjectsOfType(surfaces);
    std::vector<NavMeshPolygon> polygons;
    polygons.reserve(surfaces.size());
    for (NavMeshSurface* s : surfaces) {
        glm::vec3 corners[4];
        s->worldCorners(corners);
        // Throws before the mesh is touched, so a surface out of range leaves the previous mesh in
        // place.
        s->checkExtent(corners);
        polygons.push_back(NavMeshPolygon{{corners[0], corners[1], corners[2], corners[3]}, s->area});
    }
    if (polygons.empty()) {
        navMesh_->clear();
        return;
    }
    if (!navMesh_->build(polygons))
        Log::error("The navigation mesh of " + scene.name() + " left out bad polygons");
}

void SceneSystems::physicsStep(Scene&) {
    // Poses go in before the step, so that contacts are found where the nodes are now.
    for (Collider* c : colliders_) {
        if (!c->moved()) continue;
        const Node* n = c->node();
        physics_->setTransform(c->handle(), n->position(), n->rotation(), n->lossyScale());
        c->synced();
    }
    physics_->step();
    for (const ColliderContact& contact : physics_->contactEnters()) {
        Collider* a = colliderOf(*physics_, contact.first);
        Collider* b = colliderOf(*physics_, contact.second);
        // Ids are resolved contact by contact, since a call made for an earlier contact may have
        // destroyed a collider named in this one.
        if (!a || !b) continue;
        // Either side may be destroyed or deactivated by the other's call.
        if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) deliver(*a, *b);
        if (a && b && b->isActiveAndEnabled() && a->isActiveAndEnabled()) deliver(*b, *a);
    }
}

void SceneSystems::afterUpdates(Scene&) {}

}  // namespace Engine
