#include "engine/render/MeshRenderer.h"

#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

bool MeshRenderer::isKnownMesh(std::string_view name) {
    return std::find(MESH_NAMES.begin(), MESH_NAMES.end(), name) != MESH_NAMES.end();
}

void MeshRenderer::describe(Fields& f) {
    f.field("mesh", mesh);
    if (!isKnownMesh(mesh)) f.reject("mesh", "unknown mesh \"" + mesh + "\"");
    f.field("color", color);
    f.field("emissive", emissive);
    f.field("castShadow", castShadow);
    f.field("offset", offset);
    f.field("size", size);
}

}  // namespace Engine
