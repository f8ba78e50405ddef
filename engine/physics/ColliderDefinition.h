#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

namespace Engine {

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule, Cylinder };

// Everything a collider is created from. Dimensions are in the owner's local
// units; the lossy scale given with each transform is applied on top.
struct ColliderDefinition {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 size{1.0f};    // box: full extents along local x, y, z
    float radius = 0.5f;     // sphere, capsule, cylinder
    float height = 2.0f;     // capsule: end to end, caps included; cylinder: along local y
    int direction = 1;       // capsule axis: 0 = x, 1 = y, 2 = z
    glm::vec3 center{0.0f};  // shape centre in the owner's local space (scaled with it)
    int layer = 0;           // physics layer, 0..31
    bool isTrigger = false;
    void* userPointer = nullptr;
    std::uint64_t userHandle = 0;
    std::string_view name;  // for messages only; not kept
};

}  // namespace Engine
