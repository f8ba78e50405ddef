#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace {

using Engine::MeshKind;

// Every shape is convex around its centre, so each triangle's winding must
// face away from it (the renderer culls by winding), and the signed volume
// adds up to the shape's own only if the surface is closed and wound out.
TEST(PrimitiveMeshes, ShapesAreClosedWoundOutwardAndOfUnitSize) {
    constexpr float PI = std::numbers::pi_v<float>;
    struct Case {
        MeshKind kind;
        glm::vec3 halfExtent;
        float volume;  // of the ideal shape; tessellated ones are a little smaller
    };
    const Case cases[] = {
        {MeshKind::Box, {0.5f, 0.5f, 0.5f}, 1.0f},
        {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}, PI / 6.0f},
        {MeshKind::Cylinder, {0.5f, 0.5f, 0.5f}, PI / 4.0f},
        {MeshKind::Capsule, {0.25f, 0.5f, 0.25f}, PI * 0.0625f * 0.5f + 4.0f / 3.0f * PI * 0.015625f},
        {MeshKind::Cone, {0.5f, 0.5f, 0.5f}, PI / 12.0f},
        {MeshKind::Gem, {0.5f, 0.5f, 0.5f}, -1.0f},
    };
    for (const Case& c : cases) {
        for (int segments :
             {Engine::PrimitiveMeshes::DETAILED_SEGMENTS, Engine::PrimitiveMeshes::SIMPLE_SEGMENTS}) {
            SCOPED_TRACE(::testing::Message()
                         << "mesh kind " << static_cast<int>(c.kind) << ", " << segments << " segments");
            const Engine::MeshData mesh = Engine::PrimitiveMeshes::build(c.kind, segments);
            ASSERT_FALSE(mesh.indices.empty());
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            glm::vec3 extent(0.0f);
            for (const auto& v : mesh.vertices) {
                extent = glm::max(extent, glm::abs(v.position));
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            }
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent[axis], c.halfExtent[axis], 1e-4f);

            float volume = 0.0f;
            int inward = 0;
            for (size_t i = 0; i < mesh.indices.size(); i += 3) {
                const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
                const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
                const glm::vec3& d = mesh.vertices[mesh.indices[i + 2]].position;
                const glm::vec3 face = glm::cross(b - a, d - a);
                if (glm::dot(face, a + b + d) <= 0.0f) ++inward;
                volume += glm::dot(a, glm::cross(b, d)) / 6.0f;
            }
            EXPECT_EQ(inward, 0);
            if (c.volume > 0.0f) {
                // A coarse polygon loses up to 1 - sin(2 pi / n) / (2 pi / n) of a disc.
                const float slack = segments <= 8 ? 0.16f : 0.06f;
                EXPECT_LT(volume, c.volume * 1.001f);
                EXPECT_GT(volume, c.volume * (1.0f - slack));
            } else {
                EXPECT_GT(volume, 0.1f);
            }
        }
    }
}

TEST(PrimitiveMeshes, PlaneFacesUp) {
    const Engine::MeshData plane = Engine::PrimitiveMeshes::build(MeshKind::Plane);
    ASSERT_EQ(plane.indices.size(), 6u);
    for (size_t i = 0; i < plane.indices.size(); i += 3) {
        const glm::vec3& a = plane.vertices[plane.indices[i]].position;
        const glm::vec3& b = plane.vertices[plane.indices[i + 1]].position;
        const glm::vec3& c = plane.vertices[plane.indices[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

}  // namespace
