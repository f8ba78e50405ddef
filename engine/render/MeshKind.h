#pragma once

#include <cstdint>

namespace Engine {

// The primitive meshes the renderer generates. All are unit sized and centred
// on the origin:
// - Box: 1 x 1 x 1.
// - Sphere: diameter 1.
// - Cylinder: diameter 1, height 1 along y.
// - Capsule: diameter 0.5, total height 1 along y (hemispherical ends).
// - Cone: base of diameter 1 at y = -0.5, tip at y = +0.5.
// - Gem: a faceted cut stone, girdle diameter 1, height 1, table on top.
// - Plane: 1 x 1 in x and z, facing +y.
enum class MeshKind : uint8_t { Box, Sphere, Cylinder, Capsule, Cone, Gem, Plane };

inline constexpr int MESH_KIND_COUNT = 7;

}  // namespace Engine
