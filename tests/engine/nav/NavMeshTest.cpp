/*
 * Checks point sampling on a nav mesh made of flat and tilted convex polygons. Helpers build
 * rectangles, and check() runs a table of points against a mesh, comparing the point found, its
 * distance and its area bit. Many cases lie just within or just beyond the radius of 0.15, which
 * pins how far the search reaches sideways, in height and past corners. The last test builds from
 * bad polygons, which must be logged and left out while the good ones stay usable.
 */
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using Engine::NavMesh;
using Engine::NavMeshHit;
using Engine::NavMeshPolygon;

namespace {

constexpr float RADIUS = 0.15f;  // the game's sampling radius
constexpr int PLATFORM = 0;
constexpr int BRIDGE = 3;
// A mask holds one bit per area number, so area 3 is the value 8.
constexpr std::uint32_t PLATFORM_MASK = 1u << PLATFORM;
constexpr std::uint32_t BRIDGE_MASK = 1u << BRIDGE;

// A rectangle from z0 to z1 across x0..x1, at height y0 at z0 and y1 at z1.
NavMeshPolygon strip(float x0, float x1, float z0, float z1, float y0, float y1, int area) {
    // The corners go round the outline. Both corners at one z share a height, which keeps the
    // rectangle plane at any slope.
    return {{{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z1}, {x0, y1, z1}}, area};
}

NavMeshPolygon platform(float z0, float z1, float y = 0.0f) {
    return strip(-3, 3, z0, z1, y, y, PLATFORM);
}

// Turns the bool and out parameter into an optional, so that a hit cannot be read after a failed
// search.
std::optional<NavMeshHit> sample(const NavMesh& mesh, glm::vec3 point,
                                 std::uint32_t mask = NavMesh::ALL_AREAS, float radius = RADIUS) {
    NavMeshHit hit;
    if (!mesh.samplePosition(point, radius, mask, hit)) return std::nullopt;
    return hit;
}

// mask is what the search may use, hitMask is the area bit the hit must report. hitMask is not
// looked at when found is empty.
struct Expectation {
    std::string name;
    glm::vec3 point;
    std::optional<glm::vec3> found;  // empty: nothing within the radius
    std::uint32_t mask = NavMesh::ALL_AREAS;
    std::uint32_t hitMask = PLATFORM_MASK;
};

void check(const NavMesh& mesh, const std::vector<Expectation>& expectations) {
    for (const Expectation& e : expectations) {
        SCOPED_TRACE(e.name);
        const auto hit = sample(mesh, e.point, e.mask);
        // A mismatch leaves check() at once, since the lines below read both optionals. The rest
        // of that table is skipped, but the calling test goes on.
        ASSERT_EQ(hit.has_value(), e.found.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->position.x, e.found->x, 1e-4f);
        EXPECT_NEAR(hit->position.y, e.found->y, 1e-4f);
        EXPECT_NEAR(hit->position.z, e.found->z, 1e-4f);
        // The distance counts height as well as the way across the ground.
        EXPECT_NEAR(hit->distance, glm::length(*e.found - e.point), 1e-4f);
        EXPECT_EQ(hit->mask, e.hitMask);
    }
}

// Looks through all the lines logged so far, so a test has to clear the log first or it may find
// an older message.
bool logged(const std::string& text) {
    const auto& lines = Engine::Log::lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != l.npos; });
}

}  // namespace

TEST(NavMesh, SamplesAPlatformWithinTheRadiusOnly) {
    NavMesh mesh;
    const std::vector<NavMeshPolygon> level = {platform(0, 20)};
    ASSERT_TRUE(mesh.build(level));
    // Offsets add up as in a sphere: 0.1 in two directions is 0.141 away and found, 0.12 in two
    // directions is 0.170 away and not found. This holds at a corner and for beyond and above
    // together.
    check(mesh, {
                    {"inside", {1.3f, 0, 10}, glm::vec3(1.3f, 0, 10)},
                    {"0.1 beyond the right edge is pulled to it", {3.1f, 0, 10}, glm::vec3(3, 0, 10)},
                    {"0.2 beyond the right edge", {3.2f, 0, 10}, std::nullopt},
                    {"0.1 beyond the left edge", {-3.1f, 0, 10}, glm::vec3(-3, 0, 10)},
                    {"0.1 beyond the far end", {0, 0, 20.1f}, glm::vec3(0, 0, 20)},
                    {"0.1 beyond a corner both ways", {3.1f, 0, 20.1f}, glm::vec3(3, 0, 20)},
                    {"0.12 beyond a corner both ways", {3.12f, 0, 20.12f}, std::nullopt},
                    {"0.1 above", {0, 0.1f, 5}, glm::vec3(0, 0, 5)},
                    {"0.1 below", {0, -0.1f, 5}, glm::vec3(0, 0, 5)},
                    {"0.3 above", {0, 0.3f, 5}, std::nullopt},
                    {"0.1 beyond and 0.1 above is within the sphere", {3.1f, 0.1f, 10}, glm::vec3(3, 0, 10)},
                    {"0.12 beyond and 0.12 above is not", {3.12f, 0.12f, 10}, std::nullopt},
                });
    NavMeshHit hit;
    // Each of these finds nothing: a mask without areas, a radius that is not a number, and a mesh
    // that was never built.
    EXPECT_FALSE(mesh.samplePosition({0, 0, 10}, RADIUS, 0, hit));
    EXPECT_FALSE(mesh.samplePosition({0, 0, 10}, std::nanf(""), NavMesh::ALL_AREAS, hit));
    EXPECT_FALSE(NavMesh().samplePosition({0, 0, 10}, RADIUS, NavMesh::ALL_AREAS, hit));
}

TEST(NavMesh, GapBetweenPlatformsHasNoMesh) {
    NavMesh mesh;
    // The gap is 0.4 wide, so its middle is 0.2 from both edges and out of reach, while 0.1 from
    // either edge is within it.
    const std::vector<NavMeshPolygon> level = {platform(0, 10), platform(10.4f, 20)};
    ASSERT_TRUE(mesh.build(level));
    check(mesh, {
                    {"middle of the gap", {0, 0, 10.2f}, std::nullopt},
                    {"near the first platform", {0, 0, 10.1f}, glm::vec3(0, 0, 10)},
                    {"near the second platform", {0, 0, 10.3f}, glm::vec3(0, 0, 10.4f)},
                });
}

TEST(NavMesh, AreaMaskSelectsBridgesOrPlatforms) {
    NavMesh mesh;
    // The two share the edge at z = 10, and the bridge is narrower. A point at z = 10.1 lies on
    // the bridge, but with the platform mask the bridge is passed over and the point is pulled
    // back to the platform's edge.
    const std::vector<NavMeshPolygon> level = {platform(0, 10), strip(-1, 1, 10, 20, 0, 0, BRIDGE)};
    ASSERT_TRUE(mesh.build(level));
    check(mesh, {
                    {"bridge, all areas", {0, 0, 15}, glm::vec3(0, 0, 15), NavMesh::ALL_AREAS, BRIDGE_MASK},
                    {"bridge, bridge mask", {0, 0, 15}, glm::vec3(0, 0, 15), BRIDGE_MASK, BRIDGE_MASK},
                    {"bridge, platform mask", {0, 0, 15}, std::nullopt, PLATFORM_MASK},
                    {"platform, bridge mask", {0, 0, 5}, std::nullopt, BRIDGE_MASK},
                    {"platform edge next to the bridge",
                     {0, 0, 10.1f},
                     glm::vec3(0, 0, 10),
                     PLATFORM_MASK,
                     PLATFORM_MASK},
                    {"beside the bridge, platform mask",
                     {2, 0, 10.1f},
                     glm::vec3(2, 0, 10),
                     PLATFORM_MASK,
                     PLATFORM_MASK},
                });
}

TEST(NavMesh, SlopedPolygonsGiveThePlaneHeight) {
    NavMesh mesh;
    const float hexagonRadius = 2.0f;
    NavMeshPolygon hexagon;
    // Six vertices are the most a polygon may have, so this is the largest one that is accepted.
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::radians(60.0f * float(i));
        // Tilted: height rises with x.
        const glm::vec3 v(hexagonRadius * std::cos(angle), 0, 50 + hexagonRadius * std::sin(angle));
        // Height is half of x, so all six vertices lie in one plane, and x = 1 gives a height of
        // 0.5.
        hexagon.vertices.push_back({v.x, 0.5f * v.x, v.z});
    }
    // The bridge falls 2 over a length of 10: its height is -0.4 at z = 22, -1 at z = 25 and -1.6
    // at z = 28. A point above it is dropped straight down, keeping x and z, instead of going to
    // the nearest point of the slope, which would shift z by about 0.02.
    const std::vector<NavMeshPolygon> level = {strip(-1, 1, 20, 30, 0, -2, BRIDGE), hexagon};
    ASSERT_TRUE(mesh.build(level));
    // Middle of the edge between vertices 0 and 1 of the hexagon, and its outward normal.
    const glm::vec3 edgeMiddle = (hexagon.vertices[0] + hexagon.vertices[1]) * 0.5f;
    // In a regular hexagon the line from the centre to the middle of an edge is square to that
    // edge. The centre is at z = 50, and y is left out so that the step goes sideways only.
    const glm::vec3 outward = glm::normalize(glm::vec3(edgeMiddle.x, 0, edgeMiddle.z - 50));
    check(
        mesh,
        {
            {"bridge middle", {0.5f, -1, 25}, glm::vec3(0.5f, -1, 25), BRIDGE_MASK, BRIDGE_MASK},
            {"bridge, from slightly above",
             {0.5f, -0.9f, 25},
             glm::vec3(0.5f, -1, 25),
             BRIDGE_MASK,
             BRIDGE_MASK},
            {"bridge at 80%", {-0.7f, -1.6f, 28}, glm::vec3(-0.7f, -1.6f, 28), BRIDGE_MASK, BRIDGE_MASK},
            {"bridge, beyond its side", {1.1f, -0.4f, 22}, glm::vec3(1, -0.4f, 22), BRIDGE_MASK, BRIDGE_MASK},
            {"bridge, 0.3 above", {0, -0.7f, 25}, std::nullopt, BRIDGE_MASK},
            {"tilted hexagon inside", {1, 0.5f, 50.5f}, glm::vec3(1, 0.5f, 50.5f)},
            {"0.1 beyond a slanted hexagon edge", edgeMiddle + outward * 0.1f, edgeMiddle},
            {"0.2 beyond a slanted hexagon edge", edgeMiddle + outward * 0.2f, std::nullopt},
        });
}

TEST(NavMesh, VeryLongPathKeepsExactEdges) {
    // A hundred platforms, each stepping down 0.05, with a gap of 2 after each.
    std::vector<NavMeshPolygon> level;
    // Platform k starts at z = 20k and is 18 long. The last, k = 99, is at height -4.95, and the
    // middle case uses k = 50, which covers z 1000..1018 at height -2.5.
    for (int k = 0; k < 100; ++k) level.push_back(platform(k * 20.0f, k * 20.0f + 18, -0.05f * k));
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(level));
    const float y = -4.95f;  // the last platform, z 1980..1998
    check(mesh, {
                    {"first platform edge", {3.1f, 0, 5}, glm::vec3(3, 0, 5)},
                    {"last platform edge", {3.1f, y, 1990}, glm::vec3(3, y, 1990)},
                    {"last platform, beyond the edge", {3.2f, y, 1990}, std::nullopt},
                    {"end of the last platform", {0, y, 1998.1f}, glm::vec3(0, y, 1998)},
                    {"gap after the last platform", {0, y, 1999}, std::nullopt},
                    {"middle platform", {-1, -2.5f, 1010}, glm::vec3(-1, -2.5f, 1010)},
                });

    // One polygon 2000 long among short ones: points near its far end still find it.
    std::vector<NavMeshPolygon> longBridge = {strip(-1, 1, 0, 2000, 0, -20, BRIDGE)};
    // These all lie within the first 95 units, where the bridge starts too. The bridge falls 1 per
    // 100, so it is at -10 at z = 1000 and at -15 at z = 1500. A search that only tried polygons
    // starting near the point would miss it there.
    for (int k = 0; k < 10; ++k) longBridge.push_back(platform(k * 10.0f, k * 10.0f + 5, 5.0f));
    ASSERT_TRUE(mesh.build(longBridge));
    check(
        mesh,
        {
            {"beside the long bridge", {1.1f, -10, 1000}, glm::vec3(1, -10, 1000), BRIDGE_MASK, BRIDGE_MASK},
            {"on the long bridge",
             {0.5f, -14.9f, 1500},
             glm::vec3(0.5f, -15, 1500),
             BRIDGE_MASK,
             BRIDGE_MASK},
        });
}

TEST(NavMesh, BadPolygonsAreReportedAndLeftOut) {
    // logged() searches the whole log, and one check below expects that a text is absent.
    Engine::Log::clearForTests();
    NavMeshPolygon seven;
    // A regular seven-sided polygon is convex, so the number of vertices is the only reason to
    // refuse it.
    for (int i = 0; i < 7; ++i) {
        const float angle = glm::radians(360.0f / 7 * float(i));
        seven.vertices.push_back({std::cos(angle), 0, 40 + std::sin(angle)});
    }
    // Messages number the polygons by their place in this list, counted from 0, and a refused one
    // does not shift the numbers after it.
    const std::vector<NavMeshPolygon> level = {
        platform(0, 10),
        seven,
        {{{0, 0, 20}, {2, 0, 20}, {1, 0, 21}, {2, 0, 22}, {0, 0, 22}}, PLATFORM},  // notched
        strip(-1, 1, 30, 32, 0, 0, 40),
        {{{0, 0, 50}, {1, std::nanf(""), 50}, {1, 0, 51}}, PLATFORM},
        {{{0, 0, 60}, {1, 0, 61}, {2, 0, 62}}, PLATFORM},  // a line seen from above
        {{{0, 0, 70}, {1, 0, 70}}, PLATFORM},
        // Repeated points are dropped, not refused.
        {{{-3, 0, 80}, {3, 0, 80}, {3, 0, 80}, {3, 0, 90}, {-3, 0, 90}, {-3, 0, 80}}, PLATFORM},
    };
    NavMesh mesh;
    // One refused polygon is enough for false, yet the mesh is still built from the good ones. The
    // name passed here appears in the messages.
    EXPECT_FALSE(mesh.build(level, {"Level3"}));
    EXPECT_TRUE(logged("Nav mesh 'Level3': polygon 1 has 7 vertices; at most 6 are allowed"));
    EXPECT_TRUE(logged("Nav mesh 'Level3': polygon 2 is not convex"));
    EXPECT_TRUE(logged("Nav mesh 'Level3': polygon 3 area 40 is outside 0..31"));
    EXPECT_TRUE(logged("Nav mesh 'Level3': polygon 4 has a vertex that is not a finite number"));
    EXPECT_TRUE(logged("Nav mesh 'Level3': polygon 5 has no area seen from above"));
    EXPECT_TRUE(logged("Nav mesh 'Level3': polygon 6 has 2 distinct vertices"));
    // The six points of polygon 7 come down to four: the doubled corner counts once, and so does
    // the last point, which repeats the first.
    EXPECT_FALSE(logged("polygon 7"));
    // Only polygons 0 and 7 remain.
    EXPECT_EQ(mesh.polygonCount(), 2);
    check(mesh, {
                    {"the good platform", {0, 0, 5}, glm::vec3(0, 0, 5)},
                    {"the platform with repeated points", {3.1f, 0, 85}, glm::vec3(3, 0, 85)},
                    {"where the notched polygon was", {0.5f, 0, 21}, std::nullopt},
                });

    const std::vector<NavMeshPolygon> nothingGood = {seven};
    EXPECT_FALSE(mesh.build(nothingGood));
    // The failed build also removed the two polygons from before: each build replaces the whole
    // mesh, even when nothing good is left.
    EXPECT_TRUE(mesh.empty());
    EXPECT_FALSE(sample(mesh, {0, 0, 40}).has_value());
}
