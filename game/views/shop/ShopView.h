#pragma once

#include "game/framework/views/UIView.h"

namespace Skyling::Views::ShopView {

// The shop view as its handler sees it.
class ShopView : public GameFramework::Views::UIView {
public:
    // Enables or disables the get-coins button.
    virtual void rewardedVideoAvailabilityChanged(bool rewardedVideoAvailable) = 0;
};

}  // namespace Skyling::Views::ShopView
