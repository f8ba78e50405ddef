/*
 * Numbers the characters and gives each value its name as text.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Skyling::Model {

// The nine characters; the values are what currentItem and ownedItems store.
enum class PlayerEnum : int32_t {
    // Lies below the characters, which run from 0 without a gap. A value is one less than the
    // number in its name: Char9 is 8.
    None = -1,
    Char1 = 0,
    Char2 = 1,
    Char3 = 2,
    Char4 = 3,
    Char5 = 4,
    Char6 = 5,
    Char7 = 6,
    Char8 = 7,
    Char9 = 8,
};

constexpr std::string_view toString(PlayerEnum character) {
    switch (character) {
        case PlayerEnum::None:
            return "None";
        case PlayerEnum::Char1:
            return "Char1";
        case PlayerEnum::Char2:
            return "Char2";
        case PlayerEnum::Char3:
            return "Char3";
        case PlayerEnum::Char4:
            return "Char4";
        case PlayerEnum::Char5:
            return "Char5";
        case PlayerEnum::Char6:
            return "Char6";
        case PlayerEnum::Char7:
            return "Char7";
        case PlayerEnum::Char8:
            return "Char8";
        case PlayerEnum::Char9:
            return "Char9";
    }
    // Reached for a number without an enumerator, such as 9 after a cast from an integer.
    return "?";
}

}  // namespace Skyling::Model
