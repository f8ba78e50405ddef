/*
 * Helpers that build JSON paths, check the range of numbers and shorten values for messages.
 */
#include "engine/content/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Engine {

std::string jsonChildPath(const std::string& base, std::string_view key) {
    std::string path = base + "/";
    for (char c : key) {
        // Escaped so that a key "a~1b" becomes "a~01b" and can't be mistaken for "a/b".
        if (c == '~')
            path += "~0";
        else if (c == '/')
            path += "~1";
        else
            path += c;
    }
    return path;
}

bool inContentRange(double value) {
    return std::isfinite(value) && std::fabs(value) <= MAX_CONTENT_NUMBER;
}

std::string describeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    // 57 bytes plus three dots make 60.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

}  // namespace Engine
