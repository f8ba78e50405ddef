#pragma once

#include <string_view>

namespace Engine {

struct NavMeshBuildSettings {
    // Grid that polygon outlines are snapped to for Detour's spatial search.
    // Sampled heights and points beyond an edge use the exact vertices; only
    // whether a point a fraction of a cell from an edge lies inside may differ.
    // Raised (with a warning) where the level is too large for it.
    float cellSize = 0.01f;
    std::string_view name = "nav mesh";  // for messages
};

}  // namespace Engine
