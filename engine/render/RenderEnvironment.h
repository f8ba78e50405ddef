#pragma once

#include <glm/vec3.hpp>

namespace Engine {

// Light, sky and fog of a view. Colours are RGB, 0..1. The defaults are a
// bright daytime sky.
struct RenderEnvironment {
    // Sky gradient by view direction: zenith above, horizon at eye level,
    // ground colour below the horizon.
    glm::vec3 skyZenithColour{0.30f, 0.56f, 0.92f};
    glm::vec3 skyHorizonColour{0.78f, 0.89f, 0.98f};
    glm::vec3 skyGroundColour{0.62f, 0.74f, 0.86f};

    // The sun: the direction its light travels (world, need not be unit).
    glm::vec3 sunDirection{-0.35f, -0.85f, 0.40f};
    glm::vec3 sunColour{0.74f, 0.71f, 0.64f};
    // Hemisphere ambient: light from above and from below.
    glm::vec3 ambientSkyColour{0.42f, 0.46f, 0.54f};
    glm::vec3 ambientGroundColour{0.27f, 0.25f, 0.23f};
    // Light on silhouettes, so that shapes stand out from the background.
    float rimStrength = 0.25f;

    // Distance fog towards fogColour between fogStart and fogEnd (world units
    // from the camera); fogEnd <= fogStart turns fog off.
    glm::vec3 fogColour{0.78f, 0.89f, 0.98f};
    float fogStart = 40.0f;
    float fogEnd = 140.0f;
};

}  // namespace Engine
