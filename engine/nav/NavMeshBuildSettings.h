#pragma once

#include <string_view>

namespace Engine {

struct NavMeshBuildSettings {
    std::string_view name = "nav mesh";  // for messages
};

}  // namespace Engine
