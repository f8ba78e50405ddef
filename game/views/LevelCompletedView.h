#pragma once

#include "game/framework/views/UIView.h"

namespace Skyling::Views {

// The level-completed screen as its handler sees it.
class LevelCompletedView : public GameFramework::Views::UIView {
public:
    virtual void rewardedVideoAvailabilityChanged(bool rewardedVideoAvailable) = 0;
};

}  // namespace Skyling::Views
