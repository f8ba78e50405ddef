#pragma once

namespace GameFramework::Ads {

// Told when the player has earned the reward of a rewarded video it asked for.
class RewardedVideoCallback {
public:
    virtual ~RewardedVideoCallback() = default;
    virtual void handleRewardedVideoComplete() = 0;
};

}  // namespace GameFramework::Ads
