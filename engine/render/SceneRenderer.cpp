#include "engine/render/SceneRenderer.h"

#include "engine/content/Fields.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/ShadowCaster.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystems.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

void ShadowCaster::describe(Fields& f) {
    f.field("radius", radius);
    f.field("strength", strength);
}

namespace {

glm::vec4 toColour(const Color32& c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

bool meshKind(const std::string& name, MeshKind& kind) {
    static const std::pair<const char*, MeshKind> kinds[] = {
        {"box", MeshKind::Box},   {"sphere", MeshKind::Sphere}, {"cylinder", MeshKind::Cylinder},
        {"capsule", MeshKind::Capsule}, {"cone", MeshKind::Cone}, {"gem", MeshKind::Gem}, {"plane", MeshKind::Plane}};
    for (const auto& [n, k] : kinds)
        if (name == n) {
            kind = k;
            return true;
        }
    return false;
}

}  // namespace

void SceneRenderer::collect(const Scene& scene, const Camera& camera, glm::ivec2 targetSize, RenderView& view,
                            RenderList& list) {
    list.clear();
    const Node* camNode = camera.node();
    view.targetSize = targetSize;
    view.camera.worldPosition = camNode->position();
    view.camera.rotation = camNode->rotation();
    view.camera.verticalFovDegrees =
        camera.verticalFieldOfView(targetSize.y > 0 ? static_cast<float>(targetSize.x) / targetSize.y : 0.0f);
    view.camera.nearDistance = camera.nearClip;
    view.camera.farDistance = camera.farClip;
    view.camera.orthographic = camera.orthographic;
    view.camera.orthographicSize = camera.orthographicSize;
    view.drawSky = camera.clearSky;

    const NavMesh* nav = nullptr;
    for (Component* c : scene.components()) {
        if (!c->isActiveAndEnabled()) continue;
        const Node* node = c->node();
        if (!camera.drawsLayer(node->layer())) continue;
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
            MeshInstance m;
            if (!meshKind(mesh->mesh, m.mesh)) continue;
            m.worldMatrix = glm::scale(glm::translate(node->localToWorldMatrix(), mesh->offset), mesh->size);
            m.colour = toColour(mesh->color);
            if (mesh->emissive) m.emission = 0.6f;
            m.finish = static_cast<MeshFinish>(mesh->finishIndex());
            if ((m.mesh == MeshKind::Sphere || m.mesh == MeshKind::Gem) && m.finish != MeshFinish::Gloss)
                m.flags |= MESH_SHINY;
            list.addMesh(m);
        } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
            const int n = line->positionCount();
            if (n < 2) continue;
            points_.resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                points_[i] = line->useWorldSpace ? line->getPosition(i) : node->transformPoint(line->getPosition(i));
            list.addLine(points_, line->startWidth, toColour(line->color));
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            const int n = ps->particleCount();
            const ParticleSystem::Particle* particles = ps->particles();
            const bool local = ps->simulationSpace == ParticleSystem::SimulationSpace::Local;
            const glm::mat4& toWorld = node->localToWorldMatrix();
            for (int i = 0; i < n; ++i) {
                const auto& p = particles[i];
                Particle q;
                q.worldPosition = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
                q.size = p.size;
                q.colour = toColour(p.color);
                list.addParticle(q);
            }
        } else if (auto* caster = dynamic_cast<ShadowCaster*>(c)) {
            if (!nav) nav = &const_cast<Scene&>(scene).systems().navMesh();
            // The first walkable surface straight below, if any.
            const glm::vec3 from = node->position();
            NavMeshHit hit;
            for (float drop = 0.0f; drop < 40.0f; drop += 0.25f) {
                if (nav->samplePosition(from - glm::vec3(0, drop, 0), 0.25f, NavMesh::ALL_AREAS, hit)) {
                    const float height = from.y - hit.position.y;
                    const float fade = glm::clamp(1.0f - height / 20.0f, 0.15f, 1.0f);
                    list.addShadow(BlobShadow{hit.position + glm::vec3(0, 0.02f, 0), caster->radius * (0.6f + 0.4f * fade),
                                              caster->strength * fade});
                    break;
                }
            }
        } else if (auto* environment = dynamic_cast<SceneEnvironment*>(c)) {
            environment->apply(view.environment);
        }
    }
}

}  // namespace Engine
