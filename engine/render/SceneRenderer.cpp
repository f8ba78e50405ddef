/*
 * Builds one frame's draw data in a single walk over the scene's components. collect() clears the
 * list and fills in the view's camera first, because the see-through test needs the eye position.
 * Each enabled component on a layer the camera draws then goes to the branch for its type, which
 * appends to the list or writes the view's environment. points_ is scratch space shared by the
 * line and trail branches, so its contents last only until the next of them.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Time.h"
#include "engine/effects/AirStreaks.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFocus.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneEnvironment.h"
#include "engine/render/ShadowCaster.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/world/SceneSystems.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

void ShadowCaster::describe(Fields& f) {
    f.field("radius", radius);
    f.field("strength", strength);
}

namespace {

glm::vec4 toColour(const Color32& c) {
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

// How much of a mesh shows when it stands in front of a focus.
constexpr float SEE_THROUGH_ALPHA = 0.3f;

// Whether the unit box of `worldMatrix`, grown by a focus' radius, crosses
// the line of sight from `eye` to that focus.
bool hidesFocus(const glm::mat4& worldMatrix, const glm::vec3& eye) {
    const auto& foci = CameraFocus::all();
    if (foci.empty()) return false;
    // In the mesh's local space a rotated, stretched box becomes one centred on the origin, so
    // each axis can be tested alone.
    const glm::mat4 toLocal = glm::inverse(worldMatrix);
    const glm::vec3 scale(glm::length(glm::vec3(worldMatrix[0])), glm::length(glm::vec3(worldMatrix[1])),
                          glm::length(glm::vec3(worldMatrix[2])));
    const glm::vec3 from = glm::vec3(toLocal * glm::vec4(eye, 1.0f));
    for (const CameraFocus* focus : foci) {
        // The focus radius is in world units, so dividing by the axis scale makes it local: radius
        // 0.5 on an axis scaled by 2 gives 0.5 + 0.25 = 0.75.
        const glm::vec3 half = 0.5f + focus->radius / glm::max(scale, glm::vec3(1e-4f));
        const glm::vec3 to = glm::vec3(toLocal * glm::vec4(focus->worldPoint(), 1.0f));
        const glm::vec3 d = to - from;
        // t0 and t1 bound the part of the line inside the box, from the eye at 0 to the focus at
        // 1, so a box wholly behind either end does not count. With half 0.5, a line from -2 to 2
        // enters at 1.5 / 4 = 0.375 and leaves at 2.5 / 4 = 0.625.
        float t0 = 0.0f, t1 = 1.0f;
        bool crosses = true;
        for (int axis = 0; axis < 3 && crosses; ++axis) {
            // A line parallel to these two faces stays between them or misses the box; dividing by
            // d would fail here.
            if (std::fabs(d[axis]) < 1e-6f) {
                crosses = std::fabs(from[axis]) <= half[axis];
                continue;
            }
            float a = (-half[axis] - from[axis]) / d[axis];
            float b = (half[axis] - from[axis]) / d[axis];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            crosses = t0 <= t1;
        }
        if (crosses) return true;
    }
    return false;
}

// Names must match exactly, case included. An unknown name leaves kind untouched, and collect()
// then skips the mesh.
bool meshKind(const std::string& name, MeshKind& kind) {
    static const std::pair<const char*, MeshKind> kinds[] = {
        {"box", MeshKind::Box},         {"sphere", MeshKind::Sphere}, {"cylinder", MeshKind::Cylinder},
        {"capsule", MeshKind::Capsule}, {"cone", MeshKind::Cone},     {"gem", MeshKind::Gem},
        {"plane", MeshKind::Plane}};
    for (const auto& [n, k] : kinds)
        if (name == n) {
            kind = k;
            return true;
        }
    return false;
}

}  // namespace

void SceneRenderer::addAirStreaks(const AirStreaks& air, RenderList& list) {
    if (air.height <= 0.0f || air.count <= 0) return;
    const Node* node = air.node();
    const glm::vec3 origin = node->position();
    const glm::vec3 up = node->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = node->rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 forward = node->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // Streaks of neighbouring nodes out of step with each other.
    const float offset = std::fabs(std::sin(origin.x * 12.9898f + origin.z * 78.233f)) * 43758.5453f;
    const auto climb = static_cast<float>(std::fmod(Time::time() * air.speed / air.height, 1.0));
    const glm::vec4 colour = toColour(air.color);
    for (int i = 0; i < air.count; ++i) {
        const float k = static_cast<float>(i);
        float phase = climb + std::fmod(offset + k * 0.618034f, 1.0f);
        // The sum can reach almost 2, so the whole part is removed: 0.7 + 0.6 = 1.3 wraps to 0.3,
        // back near the bottom.
        phase -= std::floor(phase);
        const float angle = k * 2.39996f + offset;  // the golden angle: spread evenly round the disc
        // The square root gives each streak an equal share of the disc's area instead of crowding
        // the centre. With 4 streaks the radii run from 0.35 to 0.94 of the full one.
        const float r = air.radius * std::sqrt((k + 0.5f) / static_cast<float>(air.count));
        const glm::vec3 base = origin + (right * std::cos(angle) + forward * std::sin(angle)) * r;
        const glm::vec3 streak[2] = {base + up * (phase * air.height + air.length),
                                     base + up * (phase * air.height)};
        glm::vec4 c = colour;
        // Alpha is zero at both ends of the climb, which hides the jump when the phase wraps.
        c.a *= std::sin(phase * 3.14159265f);
        list.addLine(streak, air.width, c, air.width * 0.3f, 0.2f);
    }
}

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
            // The unit mesh is stretched by size, then moved by offset, then placed by the node,
            // so size does not scale the offset.
            m.worldMatrix = glm::scale(glm::translate(node->localToWorldMatrix(), mesh->offset), mesh->size);
            m.colour = toColour(mesh->color);
            // The layer test comes first so that meshes on other layers skip the matrix inverse in
            // hidesFocus().
            if (camera.seesThroughLayer(node->layer()) &&
                hidesFocus(m.worldMatrix, view.camera.worldPosition))
                m.colour.a *= SEE_THROUGH_ALPHA;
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
                points_[i] =
                    line->useWorldSpace ? line->getPosition(i) : node->transformPoint(line->getPosition(i));
            list.addLine(points_, line->startWidth, toColour(line->color), line->endWidth, 1.0f);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            const int n = ps->particleCount();
            const ParticleSystem::Particle* particles = ps->particles();
            const bool local = ps->simulationSpace == ParticleSystem::SimulationSpace::Local;
            const glm::mat4& toWorld = node->localToWorldMatrix();
            for (int i = 0; i < n; ++i) {
                const auto& p = particles[i];
                Particle q;
                q.worldPosition = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
                // Age runs from 0 at birth to 1 at the end; a particle without a lifetime counts
                // as fully aged. With endSizeScale 0.5, age 0.5 draws 0.75 of the size.
                const float age =
                    p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
                q.size = p.size * (1.0f + (ps->endSizeScale - 1.0f) * age);
                q.colour = toColour(p.color);
                q.shape = static_cast<ParticleShape>(ps->sprite);
                q.additive = ps->additive;
                if (ps->sprite == ParticleSystem::Sprite::Square) {
                    // Each piece its own angle, from what it was born with.
                    const float seed = p.startLifetime * 7919.0f + p.size * 104729.0f;
                    // The fraction of the seed becomes a share of a full turn: lifetime 0.5 and
                    // size 0.1 give 14432.4, hence 144 degrees. Both inputs must stay constant
                    // while the particle lives, or the piece would jump between frames.
                    q.rotationDegrees = (seed - std::floor(seed)) * 360.0f +
                                        ps->spin * (p.startLifetime - p.remainingLifetime);
                }
                list.addParticle(q);
            }
            if (ps->flashSize > 0.0f && ps->isPlaying() && ps->playTime() < ps->flashSeconds) {
                // t rises from 0 towards 1 while the flash grows and its alpha falls ever faster;
                // halfway it has 0.8 of its size and 0.75 of its alpha.
                const float t = ps->playTime() / std::max(ps->flashSeconds, 1e-3f);
                Particle flash;
                flash.worldPosition = node->position();
                flash.size = ps->flashSize * (0.6f + 0.4f * t);
                flash.colour = toColour(ps->flashColor);
                flash.colour.a *= 1.0f - t * t;
                flash.additive = 1.0f;
                list.addParticle(flash);
            }
        } else if (auto* caster = dynamic_cast<ShadowCaster*>(c)) {
            if (!nav) nav = &SceneSystems::of(const_cast<Scene&>(scene)).navMesh();
            // The first walkable surface straight below, if any.
            const glm::vec3 from = node->position();
            NavMeshHit hit;
            // Probes downwards in steps of 0.25, at most 160 times. A caster with no walkable
            // surface found in that range gets no shadow.
            for (float drop = 0.0f; drop < 40.0f; drop += 0.25f) {
                if (nav->samplePosition(from - glm::vec3(0, drop, 0), 0.25f, NavMesh::ALL_AREAS, hit)) {
                    const float height = from.y - hit.position.y;
                    // Height weakens and shrinks the shadow: 5 above the surface, fade is 0.75,
                    // giving 0.9 of the radius. From 17 up it stays at 0.15.
                    const float fade = glm::clamp(1.0f - height / 20.0f, 0.15f, 1.0f);
                    list.addShadow(BlobShadow{hit.position + glm::vec3(0, 0.02f, 0),
                                              caster->radius * (0.6f + 0.4f * fade),
                                              caster->strength * fade});
                    break;
                }
            }
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
            trail->points(points_);
            list.addLine(points_, trail->startWidth, toColour(trail->color), trail->endWidth,
                         trail->endAlpha);
        } else if (auto* air = dynamic_cast<AirStreaks*>(c)) {
            addAirStreaks(*air, list);
        } else if (auto* environment = dynamic_cast<SceneEnvironment*>(c)) {
            // With several environments the last in component order wins, since apply() overwrites
            // the same fields.
            environment->apply(view.environment);
        }
    }
}

}  // namespace Engine
