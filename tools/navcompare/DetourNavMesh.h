#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "engine/nav/NavMesh.h"

namespace NavCompare {

// The navigation query the game used before its own: a Detour mesh built
// from the same polygons. Kept only to compare the two.
class DetourNavMesh {
public:
    DetourNavMesh();
    ~DetourNavMesh();
    bool build(std::span<const Engine::NavMeshPolygon> polygons, const Engine::NavMeshBuildSettings& settings = {});
    void clear();
    bool empty() const;
    int polygonCount() const;
    float cellSize() const;
    bool samplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask,
                        Engine::NavMeshHit& hit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace NavCompare
