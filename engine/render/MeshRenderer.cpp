/*
 * Checks mesh and finish names against the class's name tables and passes the component's
 * properties to Fields, rejecting names the tables lack.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

bool MeshRenderer::isKnownMesh(std::string_view name) {
    return std::find(MESH_NAMES.begin(), MESH_NAMES.end(), name) != MESH_NAMES.end();
}

bool MeshRenderer::isKnownFinish(std::string_view name) {
    return std::find(FINISH_NAMES.begin(), FINISH_NAMES.end(), name) != FINISH_NAMES.end();
}

// The position in FINISH_NAMES serves as the MeshFinish value, so both must keep the same order:
// "bricks" gives 3. An unknown name gives the same 0 as the plain finish.
int MeshRenderer::finishIndex() const {
    const auto at = std::find(FINISH_NAMES.begin(), FINISH_NAMES.end(), finish);
    return at == FINISH_NAMES.end() ? 0 : static_cast<int>(at - FINISH_NAMES.begin());
}

void MeshRenderer::describe(Fields& f) {
    f.field("mesh", mesh);
    if (!isKnownMesh(mesh)) f.reject("mesh", "unknown mesh \"" + mesh + "\"");
    f.field("finish", finish);
    if (!isKnownFinish(finish))
        f.reject("finish", "unknown finish \"" + finish + "\" (tiles, planks, bricks or gloss)");
    f.field("color", color);
    f.field("emissive", emissive);
    f.field("castShadow", castShadow);
    f.field("offset", offset);
    f.field("size", size);
}

}  // namespace Engine
