#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Engine {

// `base` + "/" + `key` as a JSON pointer step: keys may hold '/' (a field
// target such as "Body/Thing") and '~'.
std::string jsonChildPath(const std::string& base, std::string_view key);

// Every number the content gives (positions, sizes, scales, speeds) stays
// within this: far beyond any level, yet small enough that what is built
// from it (colliders, the navigation mesh, the renderer) keeps its precision.
inline constexpr double MAX_CONTENT_NUMBER = 1.0e9;
bool inContentRange(double value);

// A value as it stands in the file, cut to a length a message can carry.
std::string describeJson(const nlohmann::json& value);

}  // namespace Engine
