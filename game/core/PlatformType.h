/*
 * Tells apart the two kinds of ground and gives each its name as text, or "?" for a value that is
 * neither.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Skyling::Model {

// What the character runs on.
enum class PlatformType : int32_t {
    Platform = 0,
    Bridge = 1,
};

constexpr std::string_view toString(PlatformType type) {
    switch (type) {
        case PlatformType::Platform:
            return "Platform";
        case PlatformType::Bridge:
            return "Bridge";
    }
    return "?";
}

}  // namespace Skyling::Model
