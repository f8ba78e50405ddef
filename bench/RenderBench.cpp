// Frame cost of the renderer on a level-sized scene: ~600 mesh instances,
// the 62 balloon strings, 200 particles and blob shadows, on SDL's offscreen
// driver. Run with LIBGL_ALWAYS_SOFTWARE=1 for llvmpipe; `taskset -c 0,1`
// (and LP_NUM_THREADS=2) to see a two-core phone. Time is wall time per
// frame with the GPU's work included (see the arguments below).
// SKYLING_RENDER_BENCH_PNG_DIR=<folder> keeps the last frame of each size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/support/OffscreenWindow.h"

using namespace Engine;

namespace {

constexpr int HELD_BALLOONS = 62;
constexpr int PARTICLES = 200;
constexpr float LANES[] = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};

// A vertex is scaled first, then turned about the y axis, then moved, so the scale applies along
// the mesh's own axes.
glm::mat4 trs(const glm::vec3& position, const glm::vec3& scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    if (yawDegrees != 0.0f) m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

void mesh(RenderList& list, MeshKind kind, const glm::mat4& world, const glm::vec4& colour,
          uint32_t flags = 0, float emission = 0.0f) {
    MeshInstance m;
    m.mesh = kind;
    m.worldMatrix = world;
    m.colour = colour;
    m.flags = flags;
    m.emission = emission;
    list.addMesh(m);
}

// Colours repeat after six, so i must not be negative.
glm::vec4 balloonColour(int i) {
    static const glm::vec4 COLOURS[] = {{0.95f, 0.25f, 0.3f, 1}, {0.25f, 0.6f, 0.95f, 1},
                                        {0.98f, 0.8f, 0.2f, 1},  {0.4f, 0.85f, 0.4f, 1},
                                        {0.85f, 0.4f, 0.9f, 1},  {1.0f, 0.55f, 0.2f, 1}};
    return COLOURS[i % 6];
}

// One frame of a level as the scene would submit it; `t` animates the
// balloons and particles so that nothing is cached between frames.
void buildLevel(RenderList& list, float t) {
    // The list is reused between frames, and without this each frame would be drawn on top of all
    // earlier ones. The sections below add 530 meshes of scenery, 6 for the character and 62 held
    // balloons, 598 in all.
    list.clear();
    const glm::vec4 platform(0.93f, 0.86f, 0.74f, 1), pillar(0.75f, 0.7f, 0.65f, 1),
        cube(0.35f, 0.7f, 0.95f, 1);
    const glm::vec4 fanBody(0.85f, 0.85f, 0.9f, 1), blade(0.3f, 0.3f, 0.35f, 1), spike(0.75f, 0.75f, 0.8f, 1);
    const glm::vec4 gem(0.2f, 0.95f, 0.6f, 1), plank(0.72f, 0.52f, 0.34f, 1), cloud(1, 1, 1, 1);

    for (int i = 0; i < 12; ++i) {  // platforms on pillars
        const float z = 12.0f * static_cast<float>(i);
        mesh(list, MeshKind::Box, trs({0, -0.25f, z}, {6.5f, 0.5f, 10.0f}), platform);
        mesh(list, MeshKind::Cylinder, trs({-2.5f, -3.0f, z}, {0.6f, 5.0f, 0.6f}), pillar);
        mesh(list, MeshKind::Cylinder, trs({2.5f, -3.0f, z}, {0.6f, 5.0f, 0.6f}), pillar);
    }
    for (int gap = 0; gap < 10; ++gap) {  // bridges of planks over the gaps
        for (int p = 0; p < 10; ++p) {
            // Platforms are 10 long and 12 apart, which leaves a gap from 5 to 7 past each centre.
            // Ten planks centred from 5.1 to 6.81 fill it.
            const float z = 12.0f * static_cast<float>(gap) + 5.1f + 0.19f * static_cast<float>(p);
            mesh(list, MeshKind::Box, trs({0, -0.1f, z}, {3.0f, 0.1f, 0.16f}), plank);
        }
    }
    // Four walls of five columns, each with five cubes and a cone, come to 120 meshes. The step of
    // 1.1 leaves 0.1 between cubes of size 1.
    for (float wallZ : {20.0f, 50.0f, 80.0f, 110.0f}) {  // cube walls with arrows
        for (float x : LANES) {
            for (int y = 0; y < 5; ++y)
                mesh(list, MeshKind::Box, trs({x, 0.55f + 1.1f * y, wallZ}, glm::vec3(1.0f)), cube);
            mesh(list, MeshKind::Cone, trs({x, 3.0f, wallZ - 1.0f}, {0.2f, 0.6f, 0.2f}),
                 {0.9f, 0.2f, 0.2f, 1});
        }
    }
    for (float fanZ : {35.0f, 65.0f, 95.0f}) {  // fan rows
        for (float x : LANES) {
            mesh(list, MeshKind::Cylinder, trs({x, 0.6f, fanZ}, {0.9f, 1.2f, 0.9f}), fanBody);
            for (int b = 0; b < 3; ++b) {
                // The blades sit 120 degrees apart and turn with t at 400 degrees per second.
                mesh(list, MeshKind::Box,
                     trs({x, 1.25f, fanZ}, {0.15f, 0.05f, 0.8f}, 120.0f * b + t * 400.0f), blade);
            }
        }
    }
    for (int s = 0; s < 6; ++s) {  // spiked rollers
        const glm::vec3 centre(std::sin(t + s) * 2.0f, 1.0f, 15.0f + 17.0f * s);
        mesh(list, MeshKind::Cylinder, trs(centre, {1.0f, 1.0f, 1.0f}), {0.6f, 0.2f, 0.25f, 1});
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(45.0f * k);
            // The quarter turn about this axis takes the cone's y axis to (cos a, 0, sin a), so it
            // points away from the roller. For k = 0 that is +x, the side on which the cone is
            // placed. The turn applies before the scale, which is uniform and so does not skew the
            // cone.
            mesh(list, MeshKind::Cone,
                 glm::rotate(
                     trs(centre + glm::vec3(std::cos(a) * 0.6f, 0, std::sin(a) * 0.6f), glm::vec3(0.3f)),
                     glm::radians(90.0f), glm::vec3(std::sin(a), 0, -std::cos(a))),
                 spike);
        }
    }
    for (int g = 0; g < 60; ++g) {  // gems
        const glm::vec3 at(LANES[g % 5], 0.8f + 0.1f * std::sin(t * 3 + g), 6.0f + 2.2f * g);
        mesh(list, MeshKind::Gem, trs(at, glm::vec3(0.5f), t * 90.0f + g * 10.0f), gem, MESH_SHINY, 0.25f);
    }
    for (int b = 0; b < 30; ++b) {  // balloons waiting to be picked up
        mesh(list, MeshKind::Sphere,
             trs({LANES[(b / 10) * 2], 1.6f, 28.0f + 30.0f * (b / 10) + 0.9f * (b % 10)},
                 {0.45f, 0.55f, 0.45f}),
             balloonColour(b), MESH_SHINY);
    }
    for (int m = 0; m < 10; ++m) {  // multiplier bands
        // Bands are 3 long and 3 apart, so they join without gaps while the colour shifts from
        // green towards red.
        mesh(list, MeshKind::Box, trs({0, -0.3f, 146.0f + 3.0f * m}, {6.5f, 0.5f, 3.0f}),
             {0.3f + 0.07f * m, 0.8f - 0.05f * m, 0.5f, 1});
    }
    for (int c = 0; c < 60; ++c) {  // clouds far around the path
        const float side = (c % 2 == 0) ? -1.0f : 1.0f;
        // The remainders scatter the clouds without a random generator, so they stay put from
        // frame to frame: 14 to 22 units to the side and between -6 and 0 in height.
        mesh(list, MeshKind::Sphere,
             trs({side * (14.0f + (c * 7) % 9), -6.0f + (c * 5) % 7, 10.0f + 4.0f * c},
                 glm::vec3(3.0f + (c % 3))),
             cloud, MESH_UNLIT, 0.0f);
    }

    // The character and the bunch of balloons it holds.
    const glm::vec3 feet(0.3f * std::sin(t), 0.0f, 8.0f);
    const glm::vec4 skin(0.98f, 0.8f, 0.65f, 1), shirt(0.95f, 0.45f, 0.2f, 1), trousers(0.2f, 0.3f, 0.6f, 1);
    mesh(list, MeshKind::Capsule, trs(feet + glm::vec3(0, 1.0f, 0), {1.0f, 1.0f, 1.0f}), shirt);
    mesh(list, MeshKind::Sphere, trs(feet + glm::vec3(0, 1.75f, 0), glm::vec3(0.5f)), skin);
    mesh(list, MeshKind::Capsule, trs(feet + glm::vec3(-0.15f, 0.3f, 0), {0.6f, 0.6f, 0.6f}), trousers);
    mesh(list, MeshKind::Capsule, trs(feet + glm::vec3(0.15f, 0.3f, 0), {0.6f, 0.6f, 0.6f}), trousers);
    mesh(list, MeshKind::Capsule, trs(feet + glm::vec3(-0.35f, 1.1f, 0), {0.4f, 0.7f, 0.4f}), shirt);
    mesh(list, MeshKind::Capsule, trs(feet + glm::vec3(0.35f, 1.55f, 0), {0.4f, 0.7f, 0.4f}), shirt);
    // All strings start here, just above the raised arm. It is derived from feet, so the whole
    // bunch sways with the character.
    const glm::vec3 hand = feet + glm::vec3(0.35f, 1.95f, 0);
    list.addShadow({feet, 0.6f, 0.5f});
    for (int b = 0; b < HELD_BALLOONS; ++b) {
        // Rings of a dome above the hand.
        const float ring = std::floor(std::sqrt(static_cast<float>(b)));
        // The ring is the whole part of the square root, so ring n has room for 2n + 1 balloons: b
        // = 1 to 3 are in ring 1, b = 4 to 8 in ring 2 and the last, b = 61, in ring 7. Each
        // balloon is turned about 137.5 degrees from the one before, which spreads them around
        // their ring.
        const float angle = static_cast<float>(b) * 2.39996f + 0.2f * std::sin(t + b);
        const float radius = 0.35f * ring;
        // The height above the hand is 3.2 for ring 0, 3.38 for ring 1 and then falls, down to
        // -0.58 for ring 7. Depth is squeezed to 0.6 of the width.
        const glm::vec3 balloon =
            hand + glm::vec3(std::cos(angle) * radius, 3.2f - 0.12f * ring * ring + 0.3f * ring,
                             std::sin(angle) * radius * 0.6f);
        mesh(list, MeshKind::Sphere, trs(balloon, {0.45f, 0.55f, 0.45f}), balloonColour(b), MESH_SHINY);
        const glm::vec3 bottom = balloon - glm::vec3(0, 0.27f, 0);
        // The two middle points are pushed 0.05 and 0.03 sideways, so the string bends instead of
        // being a straight line.
        const glm::vec3 points[] = {hand, glm::mix(hand, bottom, 0.33f) + glm::vec3(0.05f, 0, 0),
                                    glm::mix(hand, bottom, 0.66f) + glm::vec3(0.03f, 0, 0), bottom};
        list.addLine(points, 0.02f, {0.15f, 0.15f, 0.15f, 1});
    }
    // These lie under the first 20 gems, using the same x and z, but stay on the ground while the
    // gems bob.
    for (int g = 0; g < 20; ++g) list.addShadow({{LANES[g % 5], 0.0f, 6.0f + 2.2f * g}, 0.3f, 0.35f});
    for (int p = 0; p < PARTICLES; ++p) {
        Particle particle;
        const float k = static_cast<float>(p);
        // The height climbs with t and wraps within 0.5 to 4.5, so particles keep rising without
        // leaving the view. Depth depends on the index alone.
        particle.worldPosition = {std::sin(k * 1.7f + t) * 2.5f, 0.5f + std::fmod(k * 0.37f + t, 4.0f),
                                  8.0f + std::fmod(k * 0.61f, 20.0f)};
        particle.size = 0.12f + 0.05f * (p % 3);
        // Odd particles are yellowish soft discs blended mostly additively, even ones are squares
        // without additive blending. Both kinds are thus present in every frame. As p is even for
        // the squares, they use only colours 0, 2 and 4.
        particle.colour = p % 2 ? glm::vec4(1.0f, 0.9f, 0.4f, 0.9f) : balloonColour(p);
        particle.shape = p % 2 ? ParticleShape::SoftDisc : ParticleShape::Square;
        particle.rotationDegrees = k * 37.0f + t * 200.0f;
        particle.additive = p % 2 ? 0.7f : 0.0f;
        list.addParticle(particle);
    }
}

RenderView levelView(glm::ivec2 size) {
    RenderView view;
    view.targetSize = size;
    view.camera.worldPosition = {0.0f, 6.5f, 0.0f};
    // A positive turn about x takes +z, the direction in which the level runs, downwards to the
    // path.
    view.camera.rotation = glm::angleAxis(glm::radians(22.0f), glm::vec3(1, 0, 0));
    view.camera.verticalFovDegrees = 60.0f;
    return view;
}

// Args: width, height, and 1 to wait for each
// frame to finish (latency) or 0 to let the next frame's CPU work overlap the
// GPU's, two frames in flight (throughput, as the window runner goes).
void renderLevel(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool waitEachFrame = state.range(2) != 0;
    Log::setEcho(false);
    // Declared before the renderer and so destroyed after it, which keeps the GL context alive
    // while the renderer is torn down.
    OffscreenWindow offscreen;
    if (!offscreen.open(width, height, false)) {
        state.SkipWithError(("no GL ES 3 context: " + offscreen.error).c_str());
        return;
    }
    Window* window = offscreen.window.get();
    std::string error;
    auto renderer = Renderer::create(&error);
    if (!renderer) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    // The view takes the size the window really has, which need not be the one asked for.
    RenderView view = levelView(window->drawableSize());
    RenderList list;
    float t = 0.0f;
    for (auto _ : state) {
        // Building the list is inside the timed loop, so its CPU time is part of the reported
        // frame time.
        buildLevel(list, t);
        renderer->render(view, list);
        if (waitEachFrame) {
            renderer->finish();
        } else {
            renderer->endFrame();
        }
        window->swapBuffers();
        // Animation time moves by a fixed amount per frame, not by the clock, so frame n shows the
        // same scene on a slow machine as on a fast one.
        t += 1.0f / 60.0f;
    }
    // In the overlapping mode frames may still be in flight here, so they are completed before the
    // results are read.
    renderer->finish();
    const RenderStats& stats = renderer->stats();
    state.counters["instances"] = static_cast<double>(list.meshes.size());
    state.counters["drawn"] = stats.meshInstancesDrawn;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    if (const char* dir = std::getenv("SKYLING_RENDER_BENCH_PNG_DIR")) {
        // The frame is drawn again because a back buffer's content is not guaranteed after a swap.
        // Here the capture follows the render with no swap between them. As t has already moved
        // on, the picture shows the moment after the last timed frame.
        buildLevel(list, t);
        renderer->render(view, list);
        // The name holds only the size, so the two runs of one size write to the same file and the
        // later one replaces the earlier.
        Screenshot::capture(*renderer, std::filesystem::path(dir) / ("render_bench_" + std::to_string(width) +
                                                                     "x" + std::to_string(height) + ".png"));
    }
}

}  // namespace

// Real time is needed because CPU time of the main thread would miss both the waiting for the GPU
// and the work of a software driver's own threads. Each size runs once in each waiting mode.
BENCHMARK(renderLevel)
    ->ArgNames({"width", "height", "waitEachFrame"})
    ->Args({540, 960, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 1})
    ->Args({1080, 1920, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
