#pragma once

#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

enum class ParticleShape : uint8_t {
    // A round spot with a soft edge (sparks, dust, smoke).
    SoftDisc,
    // A hard-edged square, turned by the rotation (confetti).
    Square,
    // A gold piece with a rim and a raised ring, like the coin counter's icon,
    // in the particle's colour.
    Coin,
};
inline constexpr int PARTICLE_SHAPE_COUNT = 3;

// A camera-facing quad.
struct Particle {
    glm::vec3 worldPosition{0.0f};
    // Edge length of the quad in world units.
    float size = 0.1f;
    // RGBA, 0..1.
    glm::vec4 colour{1.0f};
    // About the view direction, clockwise on screen.
    float rotationDegrees = 0.0f;
    ParticleShape shape = ParticleShape::SoftDisc;
    // 0 blends over what is behind, 1 adds light to it (glows).
    float additive = 0.0f;
};

}  // namespace Engine
