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

// How a mesh's surface is shaded per pixel (the plain one is lit per vertex
// only). Patterns are in world units from the mesh's centre, so they keep
// their size on any box:
// - Tiles: a walkable top of square tiles with a trim along its edges; sides
//   darken toward the bottom under a light lip.
// - Planks: boards across the length, each a little lighter or darker.
// - Bricks: courses of offset bricks with mortar lines.
// - Gloss: a sharp highlight of the sun and a soft sheen (balloons).
enum class MeshFinish : uint8_t { Plain, Tiles, Planks, Bricks, Gloss };

inline constexpr int MESH_FINISH_COUNT = 5;

}  // namespace Engine
