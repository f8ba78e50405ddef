#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPolygon.h"

namespace Engine {

// Walkable surface of a level: the level's own convex polygons, kept exact (no
// grid), so its edges are where the level puts them.
class NavMesh {
public:
    static constexpr int MAX_POLYGON_VERTICES = 6;
    static constexpr int MAX_AREA = 31;
    static constexpr std::uint32_t ALL_AREAS = 0xFFFFFFFFu;

    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    // Replaces the mesh. A polygon that is not convex, has fewer than 3 or
    // more than 6 vertices, a bad area or a non-finite vertex is reported (with
    // its index) and left out; the rest is built. False if anything was left out.
    bool build(std::span<const NavMeshPolygon> polygons, const NavMeshBuildSettings& settings = {});
    void clear();

    bool empty() const;
    int polygonCount() const;

    // Nearest point of the mesh within maxDistance of point (a sphere: the
    // height tolerance is the same), among polygons whose area bit is in
    // areaMask. Points over a polygon are sampled straight down or up onto it.
    // Allocates nothing.
    bool samplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask,
                        NavMeshHit& hit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
