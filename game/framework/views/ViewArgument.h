#pragma once

#include "engine/core/Log.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>

namespace GameFramework::Views {

// Converts what a view was given to the class the view needs. A wrong class
// is a programming error: it is logged with the view and the expected class,
// then asserted. An empty pointer converts to an empty pointer when
// `emptyAllowed` (callbacks of views opened without one); otherwise it is
// an error too.
template <class To, class From>
std::shared_ptr<To> viewArgument(const std::shared_ptr<From>& given, std::string_view view,
                                 std::string_view expected, bool emptyAllowed) {
    if (!given) {
        if (emptyAllowed) return nullptr;
        Engine::Log::error(std::string(view) + " was given no " + std::string(expected));
        assert(false && "a view was given no data");
        return nullptr;
    }
    std::shared_ptr<To> converted = std::dynamic_pointer_cast<To>(given);
    if (!converted) {
        Engine::Log::error(std::string(view) + " was given an object that is not a " + std::string(expected));
        assert(false && "a view was given data or a callback of the wrong class");
    }
    return converted;
}

}  // namespace GameFramework::Views
