#pragma once

namespace GameFramework::Ads {

// Told when the player has earned the reward of a rewarded video it asked for,
// and when that video's advert has left the screen (before or after the reward).
class RewardedVideoCallback {
public:
    virtual ~RewardedVideoCallback() = default;
    virtual void handleRewardedVideoComplete() = 0;
    virtual void handleRewardedVideoClosed() {}
};

}  // namespace GameFramework::Ads
