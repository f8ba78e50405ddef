#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/CameraMatrices.h"
#include "engine/render/RenderTestFixture.h"

namespace {

using Engine::MeshKind;

std::optional<glm::vec2> redCentroid(const Engine::PixelImage& image) {
    glm::vec2 sum(0.0f);
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (RenderTest::isRed(image.pixel(x, y))) {
                sum += glm::vec2(x, y);
                ++count;
            }
        }
    }
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

glm::quat turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

TEST_F(RenderTest, RedBoxInFrontFillsTheCentreAndTheSkyTheCorners) {
    Engine::RenderList list;
    const Engine::PixelImage sky = render(list);
    list.addMesh(instance(MeshKind::Box, {0, 0, 0}));
    const Engine::PixelImage boxed = render(list);

    const int cx = WIDTH / 2, cy = HEIGHT / 2;
    EXPECT_TRUE(isRed(boxed.pixel(cx, cy))) << glm::ivec4(boxed.pixel(cx, cy)).r;
    for (auto [x, y] : {std::pair{2, 2}, std::pair{WIDTH - 3, HEIGHT - 3}}) {
        EXPECT_EQ(boxed.pixel(x, y), sky.pixel(x, y)) << "corner " << x << "," << y;
        const glm::u8vec4 p = sky.pixel(x, y);
        EXPECT_GT(p.b, p.r) << "the sky is blue at " << x << "," << y;
    }
    // A gradient: looking up is another colour than the horizon.
    EXPECT_NE(sky.pixel(cx, 0), sky.pixel(cx, cy));

    // A mirroring matrix must not turn the box inside out (culling).
    list.clear();
    list.addMesh(instance(MeshKind::Box, {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1.0f}, {-1.0f, 1.0f, 1.0f}));
    const Engine::PixelImage mirrored = render(list);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(mirrored.pixel(cx, cy)[c], boxed.pixel(cx, cy)[c], 2);
}

// The world is left-handed (x right, y up, z forward); the image must show it
// so from any camera.
TEST_F(RenderTest, WorldDirectionsLandWhereALeftHandedCameraSeesThem) {
    struct Case {
        const char* name;
        glm::vec3 cameraPosition;
        glm::quat cameraRotation;
        bool orthographic;
        glm::vec3 box;
        // Expected centroid region in fractions of the image (x, y from the top left).
        glm::vec2 minimum, maximum;
    };
    const glm::quat ahead(1, 0, 0, 0);
    const std::vector<Case> cases = {
        {"+x is right", {0, 0, -5}, ahead, false, {1.0f, 0, 0}, {0.6f, 0.4f}, {1.0f, 0.6f}},
        {"-x is left", {0, 0, -5}, ahead, false, {-1.0f, 0, 0}, {0.0f, 0.4f}, {0.4f, 0.6f}},
        {"+y is up", {0, 0, -5}, ahead, false, {0, 2, 0}, {0.4f, 0.0f}, {0.6f, 0.4f}},
        {"orthographic +x is right", {0, 0, -5}, ahead, true, {1.5f, 0, 0}, {0.6f, 0.4f}, {1.0f, 0.6f}},
        // +90 about y turns forward (+z) to the right (+x).
        {"turned right looks along +x",
         {0, 0, 0},
         turn(90, {0, 1, 0}),
         false,
         {6, 0, 0},
         {0.4f, 0.4f},
         {0.6f, 0.6f}},
        {"turned right has -z on its right",
         {0, 0, 0},
         turn(90, {0, 1, 0}),
         false,
         {6, 0, -1.2f},
         {0.6f, 0.4f},
         {1.0f, 0.6f}},
        // +30 about x turns forward down.
        {"pitched looks down",
         {0, 3, -5.2f},
         turn(30, {1, 0, 0}),
         false,
         {0, 0, 0},
         {0.4f, 0.4f},
         {0.6f, 0.6f}},
    };
    for (const Case& c : cases) {
        view.camera.worldPosition = c.cameraPosition;
        view.camera.rotation = c.cameraRotation;
        view.camera.orthographic = c.orthographic;
        view.camera.orthographicSize = 4.0f;
        Engine::RenderList list;
        Engine::MeshInstance box = instance(MeshKind::Box, c.box);
        box.flags = Engine::MESH_UNLIT;  // any face reads red
        list.addMesh(box);
        const auto centroid = redCentroid(render(list));
        ASSERT_TRUE(centroid) << c.name << ": the box is not in the image";
        const glm::vec2 at = *centroid / glm::vec2(WIDTH, HEIGHT);
        EXPECT_TRUE(at.x >= c.minimum.x && at.x <= c.maximum.x && at.y >= c.minimum.y && at.y <= c.maximum.y)
            << c.name << ": box seen at " << at.x << ", " << at.y;
    }
}

// A row of shapes under the sun, a far copy in the fog, a shadow, particles
// and strings: the pieces of a level, checked where they must differ.
TEST_F(RenderTest, SceneIsLitFromTheSunFoggedWithDistanceAndShadowed) {
    view.camera.worldPosition = {0, 4, -7};
    view.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -4, 7)), glm::vec3(0, 1, 0));
    const glm::vec4 grey(0.7f, 0.7f, 0.7f, 1.0f);
    Engine::RenderList list;
    list.addMesh(instance(MeshKind::Plane, {0, 0, 5}, {0.55f, 0.75f, 0.45f, 1.0f}, {12, 1, 20}));
    list.addMesh(instance(MeshKind::Box, {0, 0.5f, 0}, grey));
    const MeshKind row[] = {MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Cone,
                            MeshKind::Gem};
    for (int i = 0; i < 5; ++i) {
        list.addMesh(instance(row[i], {-3.0f + 1.5f * static_cast<float>(i), 0.5f, 3.0f},
                              {0.2f + 0.15f * i, 0.4f, 0.9f - 0.15f * i, 1.0f}));
    }
    // The same box far away past the ground's end, made big enough to cover pixels.
    list.addMesh(instance(MeshKind::Box, {0, -10, 110}, grey, {12, 12, 12}));
    list.addShadow({{2.5f, 0.0f, 0.0f}, 0.8f, 0.6f});
    for (int i = 0; i < 20; ++i) {
        list.addParticle({{-2.0f + 0.2f * i, 2.5f, 1.0f}, 0.25f, {1.0f, 0.8f, 0.2f, 1.0f}});
    }
    const glm::vec3 string[] = {{1.5f, 0.0f, 1.0f}, {1.55f, 1.5f, 1.0f}, {1.5f, 3.0f, 1.0f}};
    list.addLine(string, 0.02f, {0.1f, 0.1f, 0.1f, 1.0f});
    const Engine::PixelImage image = render(list);

    const glm::ivec2 size(WIDTH, HEIGHT);
    auto at = [&](const glm::vec3& world) {
        const auto p = Engine::CameraMatrices::worldToViewport(view.camera, size, world);
        return image.pixel(static_cast<int>(p.pixel.x), static_cast<int>(p.pixel.y));
    };
    // Sunlight falls from above: the top of the box is brighter than its front.
    EXPECT_GT(luminance(at({0, 1.0f, 0})), luminance(at({0, 0.5f, -0.5f})) + 10);
    // Fog pulls the far box's front towards the fog colour; the near box's
    // front, lit the same, stays its own colour.
    const glm::vec3 fog = view.environment.fogColour * 255.0f;
    auto fogDistance = [&](glm::u8vec4 p) { return glm::length(glm::vec3(p) - fog); };
    EXPECT_LT(fogDistance(at({0, -10, 104})), fogDistance(at({0, 0.5f, -0.5f})) * 0.5f);
    // The blob shadow darkens the ground under it.
    EXPECT_LT(luminance(at({2.5f, 0, 0})), luminance(at({4.0f, 0, 0})) - 20);
    // Particles cover what is behind them.
    const glm::u8vec4 spark = at({-1.0f, 2.5f, 1.0f});
    EXPECT_GT(spark.r, 200);
    EXPECT_LT(spark.b, spark.g);
    EXPECT_EQ(renderer->stats().particles, 20u);
    EXPECT_EQ(renderer->stats().lineSegments, 2u);
}

// A 0.02 wide string far away is far thinner than a pixel; it must still
// show in every row it crosses.
TEST_F(RenderTest, ThinLinesStayAtLeastAPixelWide) {
    Engine::RenderList list;
    const Engine::PixelImage sky = render(list);
    const glm::vec3 points[] = {{0.3f, -3.0f, 25.0f}, {0.3f, 3.0f, 25.0f}};
    list.addLine(points, 0.02f, {0, 0, 0, 1});
    const Engine::PixelImage image = render(list);
    // It spans about 35 rows across the middle.
    for (int y = HEIGHT / 2 - 15; y < HEIGHT / 2 + 15; ++y) {
        int darkest = 255;
        for (int x = 0; x < WIDTH; ++x) darkest = std::min(darkest, luminance(image.pixel(x, y)));
        EXPECT_LT(darkest, luminance(sky.pixel(WIDTH / 2, y)) - 60) << "row " << y;
    }
}

// A camera over the scene (the UI camera with the flying coins) draws its
// particles over what is there, whatever lies nearer in the pass before: a
// soft disc leaves the corners of its square alone, a square one fills them.
TEST_F(RenderTest, ParticlesOfAnOverlayPassAreRoundOrSquareOverTheScene) {
    Engine::RenderList scene;
    scene.addMesh(instance(MeshKind::Box, {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1.0f}, {6, 8, 1}));
    const Engine::PixelImage under = render(scene);

    Engine::RenderList coins;
    const glm::vec4 gold(1.0f, 0.8f, 0.2f, 1.0f);
    Engine::Particle disc{{-0.8f, 0.0f, 5.0f}, 1.5f, gold};  // behind the box
    Engine::Particle square{{0.8f, 1.5f, 5.0f}, 1.5f, gold};
    square.shape = Engine::ParticleShape::Square;
    coins.addParticle(disc);
    coins.addParticle(square);
    Engine::RenderView overlay = view;
    overlay.drawSky = false;
    renderer->render(overlay, coins);
    Engine::PixelImage image;
    ASSERT_TRUE(renderer->readPixels(image));

    const glm::ivec2 size(WIDTH, HEIGHT);
    auto pixel = [&](const Engine::PixelImage& from, const glm::vec3& world) {
        const auto p = Engine::CameraMatrices::worldToViewport(view.camera, size, world);
        return from.pixel(static_cast<int>(p.pixel.x), static_cast<int>(p.pixel.y));
    };
    auto isGold = [](glm::u8vec4 p) { return p.r > 230 && p.g > 180 && p.b < 90; };
    const float corner = 0.75f * 0.9f;  // most of the way to a corner of the 1.5 square
    EXPECT_TRUE(isGold(pixel(image, disc.worldPosition))) << "a disc's middle";
    for (const glm::vec2 d : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        const glm::vec3 discCorner = disc.worldPosition + glm::vec3(d * corner, 0.0f);
        EXPECT_EQ(pixel(image, discCorner), pixel(under, discCorner))
            << "a disc's corner " << d.x << "," << d.y;
        EXPECT_TRUE(isGold(pixel(image, square.worldPosition + glm::vec3(d * corner, 0.0f))))
            << "a square's corner " << d.x << "," << d.y;
    }
    EXPECT_EQ(renderer->stats().particles, 2u);
}

// Preparing draws every kind of draw into the top left pixel and leaves
// nothing behind: the frame drawn next is the same as without it.
TEST_F(RenderTest, PreparingLeavesTheNextFrameAsItWouldBe) {
    Engine::RenderList list;
    list.addMesh(instance(MeshKind::Box, {0, 0, 0}));
    list.addMesh(instance(MeshKind::Sphere, {0.5f, 0.5f, -1.0f}, {0.2f, 0.4f, 0.9f, 0.5f}));
    list.addShadow({{0.0f, -0.5f, -1.0f}, 0.6f, 0.6f});
    list.addParticle({{-0.5f, 0.5f, -1.0f}, 0.5f, {1.0f, 0.8f, 0.2f, 1.0f}});
    const Engine::PixelImage before = render(list);
    int pieces = 0;
    while (renderer->prepare(pieces, view.targetSize)) ++pieces;
    EXPECT_GE(pieces, 5);
    EXPECT_FALSE(renderer->prepare(pieces, view.targetSize)) << "past the last piece";
    const Engine::PixelImage after = render(list);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << ", " << y;
}

TEST_F(RenderTest, HundredsOfInstancesTakeAHandfulOfDrawCallsAndHiddenOnesAreCulled) {
    Engine::RenderList list;
    constexpr int VISIBLE = 600, BEHIND = 10;
    for (int i = 0; i < VISIBLE; ++i) {
        const auto kind = static_cast<MeshKind>(i % Engine::MESH_KIND_COUNT);
        list.addMesh(instance(
            kind, {static_cast<float>(i % 20) * 0.6f - 6.0f, static_cast<float>(i / 20) * 0.4f - 6.0f, 15.0f},
            {0.5f, 0.6f, 0.7f, 1.0f}, glm::vec3(0.3f)));
    }
    for (int i = 0; i < BEHIND; ++i) list.addMesh(instance(MeshKind::Sphere, {0, 0, -10.0f - i}));
    const glm::vec3 points[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    for (int i = 0; i < 62; ++i) list.addLine(points, 0.02f, {0, 0, 0, 1});
    for (int i = 0; i < 200; ++i) list.addParticle({{0, 0, static_cast<float>(i) * 0.1f}, 0.1f});
    list.addShadow({});
    render(list);

    const Engine::RenderStats& stats = renderer->stats();
    EXPECT_EQ(stats.meshInstancesDrawn, static_cast<uint32_t>(VISIBLE));
    EXPECT_EQ(stats.meshInstancesCulled, static_cast<uint32_t>(BEHIND));
    // At most one per mesh kind and detail level, and one each for sky,
    // shadows, lines, particles.
    EXPECT_LE(stats.drawCalls, static_cast<uint32_t>(2 * Engine::MESH_KIND_COUNT + 4));
}

}  // namespace
