/*
 * Names the three states a shop tile can be in and turns each into text at compile time or at run
 * time.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Skyling::Views::ShopView {

// How a character tile of the shop shows.
enum class ShopItemState : int32_t {
    Locked = 0,
    Unselected = 1,
    Selected = 2,
};

constexpr std::string_view toString(ShopItemState state) {
    switch (state) {
        case ShopItemState::Locked:
            return "Locked";
        case ShopItemState::Unselected:
            return "Unselected";
        case ShopItemState::Selected:
            return "Selected";
    }
    // Reached only by a value outside the enumerators, such as a cast number.
    return "?";
}

}  // namespace Skyling::Views::ShopView
