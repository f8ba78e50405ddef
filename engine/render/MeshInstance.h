#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshKind.h"

namespace Engine {

// Bits of MeshInstance::flags.
enum MeshFlag : uint32_t {
    // Flat colour: no light, no shading (fog still applies).
    MESH_UNLIT = 1u << 0,
    // A glossy highlight from the sun (balloons, gems).
    MESH_SHINY = 1u << 1,
    // Ignores fog (things that must read at any distance).
    MESH_NO_FOG = 1u << 2,
};

// One mesh drawn once. The world matrix is in the engine's world (left-handed,
// x right, y up, z forward) and may hold any translation, rotation and scale
// without shear. A colour with alpha below 1 is drawn blended after all opaque
// meshes.
struct MeshInstance {
    glm::mat4 worldMatrix{1.0f};
    // RGBA, 0..1.
    glm::vec4 colour{1.0f};
    MeshKind mesh = MeshKind::Box;
    MeshFinish finish = MeshFinish::Plain;
    uint32_t flags = 0;
    // 0..1: how much of its own colour the mesh adds as glow, regardless of light.
    float emission = 0.0f;
};

}  // namespace Engine
