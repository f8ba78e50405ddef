#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/BlobShadow.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/Particle.h"

namespace Engine {

// What to draw in one frame. Fill it, hand it to Renderer::render, clear it
// next frame: clearing keeps the storage, so a steady scene allocates nothing.
class RenderList {
public:
    void clear();

    void addMesh(const MeshInstance& instance) { meshes.push_back(instance); }
    // Copies the points. A line needs two points at least; fewer draw nothing.
    void addLine(std::span<const glm::vec3> worldPoints, float width, const glm::vec4& colour);
    // A line going from `width` and `colour` at the first point to `endWidth`
    // and `colour` with alpha times `endAlphaScale` at the last.
    void addLine(std::span<const glm::vec3> worldPoints, float width, const glm::vec4& colour, float endWidth,
                 float endAlphaScale);
    void addParticle(const Particle& particle) { particles.push_back(particle); }
    void addShadow(const BlobShadow& shadow) { shadows.push_back(shadow); }

    std::vector<MeshInstance> meshes;
    std::vector<LineStrip> lines;
    // The points of all lines, each line a run of them.
    std::vector<glm::vec3> linePoints;
    std::vector<Particle> particles;
    std::vector<BlobShadow> shadows;
};

}  // namespace Engine
