/*
 * Answers position queries from the active scene's navigation mesh; with no active scene the
 * answer is false and the hit stays untouched.
 */
#include "engine/world/Navigation.h"

#include "engine/nav/NavMesh.h"
#include "engine/scene/Scene.h"
#include "engine/world/SceneSystems.h"

namespace Engine {

bool Navigation::samplePosition(const glm::vec3& point, float maxDistance, uint32_t areaMask,
                                NavMeshHit& hit) {
    Scene* scene = Scene::active();
    if (!scene) return false;
    return SceneSystems::of(*scene).navMesh().samplePosition(point, maxDistance, areaMask, hit);
}

}  // namespace Engine
