/*
 * Pairs each of the engine's component classes with a string in the TypeRegistry it is given. The
 * function keeps no state of its own, so the caller decides which registry is filled and when.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/effects/AirStreaks.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFocus.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/ShadowCaster.h"
#include "engine/world/Collider.h"
#include "engine/world/NavMeshSurface.h"

namespace Engine {

void registerEngineTypes(TypeRegistry& types) {
    // Each string repeats its class name, and for SceneEnvironment it also equals what typeName()
    // returns, so a renamed class needs its entry here changed too.
    types.add<Animator>("Animator");
    types.add<ParticleSystem>("ParticleSystem");
    types.add<LineRenderer>("LineRenderer");
    types.add<Camera>("Camera");
    types.add<MeshRenderer>("MeshRenderer");
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<CylinderCollider>("CylinderCollider");
    types.add<Rigidbody>("Rigidbody");
    types.add<NavMeshSurface>("NavMeshSurface");
    types.add<ShadowCaster>("ShadowCaster");
    types.add<SceneEnvironment>("SceneEnvironment");
    types.add<TrailRenderer>("TrailRenderer");
    types.add<AirStreaks>("AirStreaks");
    types.add<CameraFocus>("CameraFocus");
}

}  // namespace Engine
