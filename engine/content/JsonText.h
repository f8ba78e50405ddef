#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Engine {

// `base` + "/" + `key` as a JSON pointer step: keys may hold '/' (a field
// target such as "Body/Thing") and '~'.
std::string jsonChildPath(const std::string& base, std::string_view key);

// A value as it stands in the file, cut to a length a message can carry.
std::string describeJson(const nlohmann::json& value);

}  // namespace Engine
