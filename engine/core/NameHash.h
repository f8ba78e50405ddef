#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// 32-bit FNV-1a of the name's bytes, as a signed int (animator parameters are
// looked up by this value). Constexpr so that constants can be hashed at
// compile time; case-sensitive, so "Open" and "open" differ.
constexpr int32_t nameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace Engine
