#pragma once

#include <memory>

namespace GameFramework::Ads {

class RewardedVideoCallback;

// Shows rewarded videos and hears of the app's pause and resume. It lives for
// the whole run while requesters die with their scene, so it holds the
// requester weakly: the requester must be owned by a std::shared_ptr (pass
// weak_from_this()); a reward that arrives after it has gone reaches nobody.
class AdsManager {
public:
    virtual ~AdsManager() = default;
    virtual void showRewardedVideo(std::weak_ptr<RewardedVideoCallback> rewardedVideoAdCallback) = 0;
    virtual void onPauseChanged(bool isPaused) = 0;
};

}  // namespace GameFramework::Ads
