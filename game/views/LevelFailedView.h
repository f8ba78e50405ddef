#pragma once

#include "game/framework/views/UIView.h"

namespace Skyling::Views {

// The level-failed screen as its handler sees it.
class LevelFailedView : public GameFramework::Views::UIView {
public:
    virtual void rewardedVideoAvailabilityChanged(bool rewardedVideoAvailable) = 0;
};

}  // namespace Skyling::Views
