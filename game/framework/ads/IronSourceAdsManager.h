#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdMediationSdk.h"
#include "game/framework/ads/AdsManager.h"
#include "game/framework/ads/RewardedVideoProvider.h"

namespace GameFramework::Ads {

class RewardedVideoAvailabilityChangedEventListener;
class RewardedVideoCallback;

// The run-wide ads manager over the ad mediation SDK: shows rewarded videos,
// answers whether one is ready, passes the SDK's availability changes to the
// listeners and its reward to the last requester.
//
// The manager outlives every scene; requesters and listeners do not. Both are
// held weakly, so a reward or an availability change that comes after their
// scene has ended reaches nobody (and credits nothing), and listeners that
// have gone are dropped.
class IronSourceAdsManager final : public AdsManager, public RewardedVideoProvider {
public:
    // The engine context's one instance, created and started on the first
    // call over Engine::AdMediationSdk::current(); later calls return it and
    // ignore the key. It lives as long as the context.
    static IronSourceAdsManager* getInstance(const std::string& ironSoourceAppKey);
    // The instance if one was made, without making it.
    static IronSourceAdsManager* existingInstance();

    // Over the SDK of AdMediationSdk::current().
    explicit IronSourceAdsManager(std::string ironSourceAppKey);
    // Over a given SDK (tests), which must outlive the manager or raise no
    // more events after it has gone.
    IronSourceAdsManager(std::string ironSourceAppKey, Engine::AdMediationSdk& sdk);
    IronSourceAdsManager(const IronSourceAdsManager&) = delete;
    IronSourceAdsManager& operator=(const IronSourceAdsManager&) = delete;

    // Passes consent, starts the SDK with the key and subscribes the seven
    // event handlers. Called once, by getInstance.
    void init();

    void showRewardedVideo(std::weak_ptr<RewardedVideoCallback> rewardedVideoAdCallback) override;
    void onPauseChanged(bool isPaused) override;

    void addRewardedVideoAvailabilityChangedEventListener(
        std::weak_ptr<RewardedVideoAvailabilityChangedEventListener> listener) override;
    void removeRewardedVideoAvailabilityChangedEventListener(
        const std::weak_ptr<RewardedVideoAvailabilityChangedEventListener>& listener) override;
    bool rewardedVideoAvailable() const override;
    bool rewardedVideoShowing() const override { return rewardedVideoOnScreen; }

    // The SDK's events.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const Engine::AdMediationSdk::ShowError& error);

    const std::string& appKey() const { return ironSourceAppKey; }
    // Entries in the listener list, dead ones not yet dropped included.
    size_t listenerEntryCount() const { return rewardedVideoAvailabilityChangedEventListeners.size(); }

private:
    void dropDeadListeners();

    Engine::AdMediationSdk& sdk;
    std::vector<std::weak_ptr<RewardedVideoAvailabilityChangedEventListener>>
        rewardedVideoAvailabilityChangedEventListeners;
    std::weak_ptr<RewardedVideoCallback> rewardedVideoAdCallback;
    bool hasRewardedVideoAdCallback = false;
    bool rewardedVideoOnScreen = false;
    std::string ironSourceAppKey;
};

}  // namespace GameFramework::Ads
