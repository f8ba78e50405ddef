#pragma once

#include <cstdint>

namespace Skyling::Views::ShopView {

// What the shop view reports; items are character numbers (PlayerEnum values).
class ShopViewCallback {
public:
    virtual ~ShopViewCallback() = default;
    virtual void onCloseClick() = 0;
    // An owned character other than the selected one was tapped.
    virtual void onPage1ShopItemClick(int32_t selectedItem) = 0;
    // A purchase has picked this character (one not owned yet).
    virtual void onPage1ShopItemBuy(int32_t boughtItem) = 0;
    virtual void onGetCoinsButtonClick() = 0;
};

}  // namespace Skyling::Views::ShopView
