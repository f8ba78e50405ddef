#pragma once

#include <cstdint>
#include <string_view>

namespace Skyling::Model {

// The player's last choice on an end-of-level view.
enum class UserOption : int32_t {
    None = 0,
    Claim = 1,
    Restart = 2,
};

constexpr std::string_view toString(UserOption option) {
    switch (option) {
        case UserOption::None:
            return "None";
        case UserOption::Claim:
            return "Claim";
        case UserOption::Restart:
            return "Restart";
    }
    return "?";
}

}  // namespace Skyling::Model
