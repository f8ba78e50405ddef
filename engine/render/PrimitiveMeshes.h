#pragma once

#include "engine/render/MeshData.h"
#include "engine/render/MeshKind.h"

namespace Engine {

// Builds the primitive meshes (sizes in MeshKind.h). Smooth shapes have
// smooth normals; the box, the gem and the caps have flat ones.
class PrimitiveMeshes {
public:
    static MeshData build(MeshKind kind);

    // Segments around the round shapes: enough for a clean silhouette at the
    // sizes the game shows them, few enough for a software rasteriser.
    static constexpr int ROUND_SEGMENTS = 20;
};

}  // namespace Engine
