/*
 * Times the physics world and the navigation mesh on synthetic level data. The step benchmark
 * keeps one LevelScene alive: each step places the moving colliders, then runs the world, then
 * reads how many contacts began. The load benchmark builds a fresh world in each iteration
 * instead. Both navigation benchmarks take their polygons from levelPolygons(), one timing the
 * build and the other timing queries on a mesh built beforehand. The random generators have fixed
 * seeds, so layouts and query points repeat from run to run.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsAllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"

using namespace Engine;

namespace {

const glm::quat IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);
constexpr int PLAYER = 10, PICK_UP = 11, CUBES = 12, FANS = 13, SPIKES = 14, WALLS = 15, CLUSTER = 16,
              GEMS = 17;
constexpr float LEVEL_LENGTH = 400.0f;
constexpr float RUN_PER_STEP = 0.15f;  // 9 units/s at 60 steps/s

// Round shapes are called with {} as the size, since their extent comes from the radius and, for
// capsules and cylinders, the fixed height of 2. Every collider made here is a trigger.
ColliderDefinition shape(ColliderShape kind, int layer, glm::vec3 size = glm::vec3(1.0f),
                         float radius = 0.5f) {
    ColliderDefinition d;
    d.shape = kind;
    d.layer = layer;
    d.size = size;
    d.radius = radius;
    d.height = 2.0f;
    d.isTrigger = true;
    return d;
}

// A level's worth of colliders: 230 that never move, spread along the path,
// and 70 that move every step: the running character, its 62 balloons and
// seven swinging spikes.
struct LevelScene {
    PhysicsWorld world;
    ColliderHandle player;
    std::vector<ColliderHandle> cluster;
    std::vector<ColliderHandle> spikes;
    std::vector<glm::vec3> spikeHomes;
    int frame = 0;

    LevelScene() {
        // The whole matrix is cleared first, so that only the pairs enabled below can produce
        // contacts. Balloons in the cluster, which overlap one another, therefore add no pairs
        // among themselves.
        for (int a = 0; a < PhysicsWorld::LAYER_COUNT; ++a) {
            for (int b = 0; b < PhysicsWorld::LAYER_COUNT; ++b) world.setLayersCollide(a, b, false);
        }
        for (int layer : {PICK_UP, CUBES, FANS, WALLS, GEMS}) world.setLayersCollide(PLAYER, layer, true);
        world.setLayersCollide(CLUSTER, SPIKES, true);

        std::mt19937 random(3);
        std::uniform_real_distribution<float> along(0.0f, LEVEL_LENGTH);
        const float lanes[] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};
        for (int i = 0; i < 230; ++i) {
            // The same i % 5 picks both lane and kind, so each lane holds 46 colliders of one
            // kind. For i = 7 the remainder is 2: a CUBES box at x = 0.
            const float x = lanes[i % 5];
            const float z = along(random);
            ColliderDefinition d;
            switch (i % 5) {
                case 0:
                    d = shape(ColliderShape::Sphere, GEMS, {}, 0.4f);
                    break;
                case 1:
                    d = shape(ColliderShape::Sphere, PICK_UP, {}, 0.5f);
                    break;
                case 2:
                    d = shape(ColliderShape::Box, CUBES, {1.0f, 0.2f, 1.0f});
                    break;
                case 3:
                    d = shape(ColliderShape::Box, FANS, {6.0f, 3.0f, 0.5f});
                    break;
                default:
                    d = shape(ColliderShape::Box, WALLS, {6.0f, 4.0f, 0.2f});
                    break;
            }
            const ColliderHandle h = world.addCollider(d);
            world.setTransform(h, {x, 0.5f, z}, IDENTITY);
        }
        player = world.addCollider(shape(ColliderShape::Capsule, PLAYER, {}, 0.3f));
        for (int i = 0; i < 62; ++i)
            cluster.push_back(world.addCollider(shape(ColliderShape::Sphere, CLUSTER, {}, 0.3f)));
        for (int i = 0; i < 7; ++i) {
            spikes.push_back(world.addCollider(shape(ColliderShape::Cylinder, SPIKES, {}, 0.4f)));
            // The homes run from z = 40 to z = 340, inside the 400 units that the character
            // covers.
            spikeHomes.push_back({0.0f, 4.0f, 40.0f + 50.0f * float(i)});
        }
    }

    // Poses depend on the frame count alone, so the n-th step is the same in every run. All
    // transforms are set before world.step(), which makes the returned enters belong to this
    // frame's poses.
    std::size_t step() {
        ++frame;
        // The run wraps to the start after about 2667 steps, so a long measurement keeps meeting
        // the same colliders instead of leaving the level behind.
        const float z = std::fmod(float(frame) * RUN_PER_STEP, LEVEL_LENGTH);
        const float x = 2.5f * std::sin(float(frame) * 0.02f);
        world.setTransform(player, {x, 1.0f, z}, IDENTITY);
        for (std::size_t i = 0; i < cluster.size(); ++i) {
            // Integer division puts eight balloons in each ring: i = 0 to 7 have radius 0 and i =
            // 61 has 7 * 0.45 = 3.15. The angle step of 0.785 is about an eighth of a turn.
            const float ring = float(i / 8) * 0.45f;
            const float angle = float(i) * 0.785f + float(frame) * 0.01f;
            world.setTransform(
                cluster[i],
                {x + ring * std::cos(angle), 4.0f + 0.3f * float(i % 4), z + ring * std::sin(angle)},
                IDENTITY);
        }
        for (std::size_t i = 0; i < spikes.size(); ++i) {
            const float swing = 3.0f * std::sin(float(frame) * 0.05f + float(i));
            world.setTransform(spikes[i], spikeHomes[i] + glm::vec3(swing, 0.0f, 0.0f), IDENTITY);
        }
        world.step();
        return world.contactEnters().size();
    }
};

void BM_PhysicsStep_300Colliders_70Moving(benchmark::State& state) {
    LevelScene scene;
    for (int i = 0; i < 600; ++i) scene.step();  // warm-up: pools, pair cache, broadphase trees
    PhysicsAllocationCounter counter;
    std::size_t enters = 0;
    for (auto _ : state) enters += scene.step();
    // kAvgIterations divides the total by the iteration count, and one iteration is one step.
    state.counters["bulletAllocsPerStep"] =
        benchmark::Counter(double(counter.allocations()), benchmark::Counter::kAvgIterations);
    state.counters["entersPerStep"] = benchmark::Counter(double(enters), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep_300Colliders_70Moving);

// A scene's load with N colliders: each added at the origin, then placed
// (lanes along the path, a fifth of them on one spot), then the first step,
// which puts them into the broadphase's trees. Linear-logarithmic in N.
void BM_LoadColliders(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::size_t pairs = 0;
    for (auto _ : state) {
        PhysicsWorld world;
        // The pile puts a fifth of the spheres on one point. If they could collide with each
        // other, 20000 colliders would give 4000 * 3999 / 2, almost 8 million pairs, and the pair
        // count would drown the cost of loading.
        world.setLayersCollide(PICK_UP, PICK_UP, false);
        for (int i = 0; i < count; ++i) {
            const bool pile = i % 5 == 4;
            const ColliderHandle h =
                world.addCollider(shape(ColliderShape::Sphere, pile ? PICK_UP : GEMS, {}, 0.4f));
            // Spheres of radius 0.4 stay apart across the lanes, 1.0 from each other, but overlap
            // the next row, which is only 0.5 further on.
            const glm::vec3 at = pile ? glm::vec3(0.0f, 30.0f, 0.0f)
                                      : glm::vec3(float(i % 7) - 3.0f, 0.5f, float(i / 7) * 0.5f);
            world.setTransform(h, at, IDENTITY);
        }
        world.step();
        pairs = world.contactEnters().size();
    }
    state.counters["enters"] = double(pairs);
}
BENCHMARK(BM_LoadColliders)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// About a hundred polygons: platforms with gaps, flat and sloped bridges.
std::vector<NavMeshPolygon> levelPolygons() {
    std::vector<NavMeshPolygon> polygons;
    float z = 0.0f, y = 0.0f;
    for (int i = 0; i < 100; ++i) {
        const float length = 6.0f + float(i % 4) * 2.0f;
        // Each fifth polygon is a bridge 1.6 wide with area 3. Those with i = 9, 19 and so on fall
        // by 1.5, the others are flat.
        if (i % 5 == 4) {
            const float drop = (i % 10 == 9) ? -1.5f : 0.0f;
            polygons.push_back(
                {{{-0.8f, y, z}, {0.8f, y, z}, {0.8f, y + drop, z + length}, {-0.8f, y + drop, z + length}},
                 3});
            // Later polygons start at the bridge's lower end, so the level sinks by 15 in all over
            // its ten slopes.
            y += drop;
        } else {
            polygons.push_back(
                {{{-3.0f, y, z}, {3.0f, y, z}, {3.0f, y, z + length}, {-3.0f, y, z + length}}, 0});
        }
        // After every third polygon a gap of 1.5 is left. Elsewhere the next polygon starts
        // exactly where this one ends.
        z += length + ((i % 3 == 2) ? 1.5f : 0.0f);
    }
    return polygons;
}

void BM_NavMeshBuild_100Polygons(benchmark::State& state) {
    const std::vector<NavMeshPolygon> polygons = levelPolygons();
    NavMesh mesh;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.build(polygons));
}
BENCHMARK(BM_NavMeshBuild_100Polygons);

void BM_NavMeshSamplePosition(benchmark::State& state) {
    const std::vector<NavMeshPolygon> polygons = levelPolygons();
    NavMesh mesh;
    mesh.build(polygons);
    // Points along the path, near the surface, a third of them off the mesh.
    std::mt19937 random(11);
    std::vector<glm::vec3> points;
    for (int i = 0; i < 4096; ++i) {
        const NavMeshPolygon& p = polygons[std::size_t(random()) % polygons.size()];
        const float t = float(random() % 1000) / 1000.0f;
        // Vertices 0 and 2 are opposite corners, so the point lies on the polygon's surface. The
        // sideways shift of -4.5 to 4.49 then carries some points past the edge.
        const glm::vec3 on = glm::mix(p.vertices[0], p.vertices[2], t);
        points.push_back(on + glm::vec3(float(int(random() % 900)) / 100.0f - 4.5f, 0.05f, 0.0f));
    }
    std::size_t i = 0, found = 0;
    NavMeshHit hit;
    for (auto _ : state) {
        // The mask wraps the index because there are 4096 points, a power of two. Changing that
        // number means changing the mask too.
        found += mesh.samplePosition(points[i++ & 4095], 0.15f, NavMesh::ALL_AREAS, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["foundShare"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavMeshSamplePosition);

}  // namespace
