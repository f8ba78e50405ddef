#pragma once

#include <cstdlib>
#include <string>

namespace Engine {

// A text a JavaScript import handed over (malloc'd, or null for none), freed.
inline std::string takeJsText(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace Engine
