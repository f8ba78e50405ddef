#pragma once

#include <memory>

namespace GameFramework::Ads {

class RewardedVideoAvailabilityChangedEventListener;

// Whether a rewarded video can be shown now, and who hears when that changes.
// Listeners are held weakly (they die with their scene) and must be owned by
// a std::shared_ptr; one that has gone is dropped from the list.
class RewardedVideoProvider {
public:
    virtual ~RewardedVideoProvider() = default;
    // Adds the listener unless it is registered already.
    virtual void addRewardedVideoAvailabilityChangedEventListener(
        std::weak_ptr<RewardedVideoAvailabilityChangedEventListener> listener) = 0;
    // Removes the listener if it is registered.
    virtual void removeRewardedVideoAvailabilityChangedEventListener(
        const std::weak_ptr<RewardedVideoAvailabilityChangedEventListener>& listener) = 0;
    virtual bool rewardedVideoAvailable() const = 0;
    // A rewarded video's advert covers the screen now (opened, not closed yet).
    virtual bool rewardedVideoShowing() const { return false; }
};

}  // namespace GameFramework::Ads
