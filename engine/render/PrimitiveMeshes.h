#pragma once

#include "engine/render/MeshData.h"
#include "engine/render/MeshKind.h"

namespace Engine {

// Builds the primitive meshes (sizes in MeshKind.h). Smooth shapes have
// smooth normals; the box, the gem and the caps have flat ones.
class PrimitiveMeshes {
public:
    // `roundSegments`: segments around the round shapes (sphere, cylinder,
    // capsule, cone); the others ignore it.
    static MeshData build(MeshKind kind, int roundSegments = DETAILED_SEGMENTS);

    static constexpr bool isRound(MeshKind kind) {
        return kind == MeshKind::Sphere || kind == MeshKind::Cylinder || kind == MeshKind::Capsule ||
               kind == MeshKind::Cone;
    }

    // A clean silhouette for shapes a hundred pixels across, and a cheap one
    // for small and distant shapes: vertex work is what a software
    // rasteriser spends most on.
    static constexpr int DETAILED_SEGMENTS = 16;
    static constexpr int SIMPLE_SEGMENTS = 8;
};

}  // namespace Engine
