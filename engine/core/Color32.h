#pragma once

#include <cstdint>

namespace Engine {

// A colour as four bytes: red, green, blue, alpha.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Engine
