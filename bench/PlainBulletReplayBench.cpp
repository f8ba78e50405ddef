// The step floor: a plain Bullet collision world (btCollisionWorld with its
// dynamic-tree broadphase and default settings, layers as filter groups)
// replaying the colliders of a recorded busy stretch of the heaviest levels,
// the same set-up BM_HeaviestStep measures. Each replayed step moves what
// moved in the game's step, runs Bullet's collision detection and takes the
// pairs that started touching, the work the game's collision layer does.
//   BM_PlainBulletReplay/N   level N (the heaviest levels). Pin to one core.
#include "bench/FullClusterStretch.h"
#include "bench/HeaviestLevels.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/SceneSystems.h"

#include "engine/physics/BulletCollisionHeaders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

using Engine::ColliderDefinition;
using Engine::ColliderShape;
using Engine::PhysicsWorld;

// The length of the recording, which the replay repeats in a loop. It is also the divisor for the
// game's enters per step.
constexpr int RECORDED_STEPS = 1200;

// The scale is kept beside the transform because a btTransform here carries just rotation and
// origin; Bullet takes scale through the shape.
struct Pose {
    btTransform transform;
    glm::vec3 scale{1.0f};
};

// The definition and scale are those of the first step in which the collider was seen. Shapes are
// built from them, and later scales are applied relative to firstScale. The moves flag is known
// only once the whole recording has been scanned.
struct Body {
    ColliderDefinition definition;
    glm::vec3 firstScale{1.0f};
    bool moves = false;
};

// Which bodies are alive at a step and where they are.
struct Step {
    // The order matters: needsChanges() and applyChanges() walk this list and the object slots
    // side by side in one pass.
    std::vector<std::pair<int, Pose>> alive;  // sorted by body
};

// A body's id is its index in bodies. Bit b of rows[a] is set when layers a and b collide.
struct Recording {
    std::vector<Body> bodies;
    std::vector<Step> steps;
    std::array<std::uint32_t, PhysicsWorld::LAYER_COUNT> rows{};
    long gameEnters = 0;
};

btTransform poseOf(const PhysicsWorld::ColliderState& c) {
    // Bullet centres a shape on its object's origin, so the collider's centre offset is scaled,
    // rotated and folded into the position. With position y = 3, centre y = 1, scale 2 and no
    // rotation, the origin is at y = 5.
    const glm::vec3 origin = c.position + c.rotation * (c.scale * c.definition.center);
    btTransform t;
    t.setOrigin(btVector3(origin.x, origin.y, origin.z));
    t.setRotation(btQuaternion(c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w));
    return t;
}

// The comparison is exact, without a tolerance, so the slightest change of pose or scale makes a
// body a moving one.
bool same(const Pose& a, const Pose& b) {
    return a.transform == b.transform && a.scale == b.scale;
}

// Plays the level for RECORDED_STEPS and notes each collider's pose after every step. On false,
// error holds the reason and out may be partly filled, so the caller must not replay it.
bool record(int level, Recording& out, std::string& error) {
    FullClusterStretch stretch("skyling-plain-bullet-bench", FullClusterStretch::busyLevel(level));
    if (!stretch.prepare(error)) return false;
    PhysicsWorld& world = Engine::SceneSystems::of(stretch.scene()).physics();
    // Each row is a 32-bit mask, which Bullet later gets as the collision filter, so a layer
    // number must be below 32.
    for (int a = 0; a < PhysicsWorld::LAYER_COUNT; ++a)
        for (int b = 0; b < PhysicsWorld::LAYER_COUNT; ++b)
            if (world.layersCollide(a, b)) out.rows[static_cast<std::size_t>(a)] |= 1u << b;
    std::map<std::uint64_t, int> ids;
    std::vector<const Pose*> firstPose;
    for (int s = 0; s < RECORDED_STEPS; ++s) {
        stretch.session().step();
        out.gameEnters += static_cast<long>(world.contactEnters().size());
        Step step;
        world.forEachCollider([&](const PhysicsWorld::ColliderState& c) {
            // Index and generation together identify a collider. When a slot is reused with a new
            // generation, the newcomer gets a body of its own rather than continuing the old one's
            // path.
            const std::uint64_t key = (std::uint64_t(c.handle.index) << 32) | c.handle.generation;
            // The size before the push is the index the new body will take. For a key already
            // present, emplace changes nothing and returns the id given earlier.
            auto [it, added] = ids.emplace(key, static_cast<int>(out.bodies.size()));
            if (added) out.bodies.push_back({c.definition, c.scale, false});
            step.alive.push_back({it->second, {poseOf(c), c.scale}});
        });
        std::sort(step.alive.begin(), step.alive.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        out.steps.push_back(std::move(step));
        // Upkeep comes after the poses are stored, so what it changes shows up from the next
        // recorded step on.
        if (stretch.dueForUpkeep()) stretch.upkeep();
    }
    stretch.finish();
    if (const std::string why = stretch.verdict(true); !why.empty()) {
        error = why;
        return false;
    }
    // A body that ever takes another pose moves; the rest are static to Bullet.
    std::vector<const Pose*> seen(out.bodies.size(), nullptr);
    for (const Step& step : out.steps)
        for (const auto& [id, pose] : step.alive) {
            // Each pose is compared with the last one seen for that body, skipping steps where it
            // was absent. The pointers into out.steps stay valid because nothing is added to it
            // any more.
            if (seen[static_cast<std::size_t>(id)] && !same(*seen[static_cast<std::size_t>(id)], pose))
                out.bodies[static_cast<std::size_t>(id)].moves = true;
            seen[static_cast<std::size_t>(id)] = &pose;
        }
    return true;
}

// The collider's scale goes into the shape's dimensions. The caller has to keep the shape alive
// for as long as a collision object points to it.
std::unique_ptr<btCollisionShape> shapeOf(const ColliderDefinition& d, const glm::vec3& scaleIn) {
    // Mirrored colliders have negative scale, and dimensions must not be negative.
    const glm::vec3 s = glm::abs(scaleIn);
    switch (d.shape) {
        case ColliderShape::Box: {
            const glm::vec3 half = d.size * s * 0.5f;
            return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(d.radius * std::max({s.x, s.y, s.z}));
        case ColliderShape::Capsule: {
            const int a = d.direction;
            // The radius follows the larger scale of the two axes across the capsule. For
            // direction 1 these are axes 2 and 0.
            const float r = d.radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            // Bullet measures a capsule between the centres of its caps, so both radii come off
            // the full height: height 2 and radius 0.3 leave 1.4. When the caps use up the height,
            // the tiny minimum leaves what is nearly a sphere.
            const float segment = std::max(d.height * s[a] - 2.0f * r, 1e-4f);
            if (a == 0) return std::make_unique<btCapsuleShapeX>(r, segment);
            if (a == 2) return std::make_unique<btCapsuleShapeZ>(r, segment);
            return std::make_unique<btCapsuleShape>(r, segment);
        }
        case ColliderShape::Cylinder: {
            const float r = d.radius * std::max(s.x, s.z);
            return std::make_unique<btCylinderShape>(btVector3(r, 0.5f * d.height * s.y, r));
        }
    }
    return nullptr;
}

// Replays a recording in a bare Bullet world. For each step applyChanges() has to bring the set of
// objects up to date before step() runs, because step() uses the object of each moving body
// without a check. The recording is held by reference and must outlive this object.
class PlainWorld {
public:
    explicit PlainWorld(const Recording& recording)
        : recording_(recording), objects_(recording.bodies.size()) {
        shapes_.resize(recording.bodies.size());
        scales_.resize(recording.bodies.size());
    }
    ~PlainWorld() {
        // The world holds plain pointers to the objects, so they are taken out before the members
        // that own them are destroyed.
        for (auto& object : objects_)
            if (object) world_.removeCollisionObject(object.get());
    }

    // Objects born or gone since the last step (outside the timing).
    bool needsChanges(const Step& step) const {
        std::size_t k = 0;
        for (std::size_t id = 0; id < objects_.size(); ++id) {
            // With ids 0 and 2 alive, k stays on the second entry while id 1 is found absent, then
            // matches it at id 2.
            const bool alive = k < step.alive.size() && step.alive[k].first == static_cast<int>(id);
            if (alive) ++k;
            if (alive != (objects_[id] != nullptr)) return true;
        }
        return false;
    }
    void applyChanges(const Step& step) {
        std::size_t k = 0;
        for (std::size_t id = 0; id < objects_.size(); ++id) {
            const bool alive = k < step.alive.size() && step.alive[k].first == static_cast<int>(id);
            if (alive && !objects_[id]) add(static_cast<int>(id), step.alive[k].second);
            if (!alive && objects_[id]) {
                world_.removeCollisionObject(objects_[id].get());
                objects_[id].reset();
            }
            // Advanced last, because add() above still needs the pose at k.
            if (alive) ++k;
        }
    }

    std::size_t step(const Step& step) {
        for (const auto& [id, pose] : step.alive) {
            const std::size_t i = static_cast<std::size_t>(id);
            // Static bodies keep the pose they were added with, so they cost nothing here.
            if (!recording_.bodies[i].moves) continue;
            if (pose.scale != scales_[i]) {
                // The shape already contains firstScale, so only the ratio is applied: a first
                // scale of 2 and a present one of 3 give 1.5.
                const glm::vec3 r = pose.scale / recording_.bodies[i].firstScale;
                shapes_[i]->setLocalScaling(btVector3(std::fabs(r.x), std::fabs(r.y), std::fabs(r.z)));
                scales_[i] = pose.scale;
            }
            objects_[i]->setWorldTransform(pose.transform);
        }
        world_.performDiscreteCollisionDetection();
        return takeEnters();
    }

private:
    void add(int id, const Pose& pose) {
        const std::size_t i = static_cast<std::size_t>(id);
        const Body& body = recording_.bodies[i];
        shapes_[i] = shapeOf(body.definition, body.firstScale);
        // Records what the shape was built with, not the pose's scale. If the two differ, the next
        // step() notices and sets the scaling.
        scales_[i] = body.firstScale;
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes_[i].get());
        object->setWorldTransform(pose.transform);
        // The id travels with the object, so that takeEnters() can name the bodies of a contact.
        object->setUserIndex(id);
        if (body.moves) {
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        const int layer = body.definition.layer;
        // The layer's bit is the filter group and its row the mask. Bullet's default filter pairs
        // two objects only if each one's group is in the other's mask.
        world_.addCollisionObject(object.get(), static_cast<int>(1u << layer),
                                  static_cast<int>(recording_.rows[static_cast<std::size_t>(layer)]));
        // Stored last: a filled slot means that the object is in the world.
        objects_[i] = std::move(object);
    }

    // Counts the pairs touching now that were not touching after the previous step. On the first
    // call before_ is empty, so every touching pair counts.
    std::size_t takeEnters() {
        now_.clear();
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
            bool touches = false;
            // A manifold alone is no proof of contact: it may have no points, or points that are
            // still apart. One point within TOUCH_DISTANCE is enough.
            for (int p = 0; p < manifold->getNumContacts() && !touches; ++p)
                touches = manifold->getContactPoint(p).getDistance() <= PhysicsWorld::TOUCH_DISTANCE;
            if (!touches) continue;
            std::uint32_t a = static_cast<std::uint32_t>(manifold->getBody0()->getUserIndex());
            std::uint32_t b = static_cast<std::uint32_t>(manifold->getBody1()->getUserIndex());
            // Bullet may report a pair in either order. With the smaller id first, 7 and 3 give
            // the same key as 3 and 7.
            if (a > b) std::swap(a, b);
            now_.push_back((std::uint64_t(a) << 32) | b);
        }
        std::sort(now_.begin(), now_.end());
        std::size_t enters = 0;
        for (std::uint64_t key : now_)
            enters += std::binary_search(before_.begin(), before_.end(), key) ? 0 : 1;
        // Keeps this step's sorted pairs for the next call and recycles the other buffer, whose
        // old content is cleared there.
        before_.swap(now_);
        return enters;
    }

    const Recording& recording_;
    // The order of these members matters. The world is given the addresses of the three above it,
    // and the objects and shapes below it are destroyed before it.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<glm::vec3> scales_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::uint64_t> before_, now_;
};

void BM_PlainBulletReplay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Recording recording;
    std::string error;
    if (!record(level, recording, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlainWorld world(recording);
    // One pass unmeasured: pools, pair cache and trees settle.
    for (const Step& step : recording.steps) {
        world.applyChanges(step);
        world.step(step);
    }
    std::size_t s = 0, enters = 0, steps = 0;
    for (auto _ : state) {
        const Step& step = recording.steps[s];
        // The check is timed, but the clock is paused only when bodies really come or go, since
        // pausing has a cost of its own. The jump from the last recorded step back to the first is
        // handled here too.
        if (world.needsChanges(step)) {
            state.PauseTiming();
            world.applyChanges(step);
            state.ResumeTiming();
        }
        enters += world.step(step);
        ++steps;
        s = (s + 1) % recording.steps.size();
    }
    std::size_t moving = 0;
    for (const Body& body : recording.bodies) moving += body.moves ? 1 : 0;
    state.counters["bodies"] = static_cast<double>(recording.bodies.size());
    state.counters["moving"] = static_cast<double>(moving);
    state.counters["enters_per_step"] =
        static_cast<double>(enters) / static_cast<double>(std::max<std::size_t>(steps, 1));
    // The game's own average over the recording, to be compared with the replay's enters_per_step.
    state.counters["game_enters_per_step"] = static_cast<double>(recording.gameEnters) / RECORDED_STEPS;
    state.SetLabel("Level" + std::to_string(level) + "Scene");
}

}  // namespace

BENCHMARK(BM_PlainBulletReplay)->Apply(heaviestLevels)->Unit(benchmark::kMicrosecond);
