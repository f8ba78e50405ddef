#pragma once

namespace GameFramework::Ads {

// Told whenever a rewarded video becomes ready to show or stops being ready.
class RewardedVideoAvailabilityChangedEventListener {
public:
    virtual ~RewardedVideoAvailabilityChangedEventListener() = default;
    virtual void rewardedVideoAvailabilityChangedEvent(bool available) = 0;
};

}  // namespace GameFramework::Ads
