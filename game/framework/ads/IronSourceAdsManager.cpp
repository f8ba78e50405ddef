/*
 * Carries rewarded-video requests from the game to the mediation SDK and brings the SDK's events
 * back. init() hands the SDK handlers that capture this; events then enter through the
 * RewardedVideo...Event methods, which log, update the on-screen flag, and call the requester or
 * the availability listeners. showRewardedVideo() stores the requester that the later reward and
 * closed events read. Requester and listeners are weak references locked at the moment of use, so
 * one that has gone is passed over.
 */
#include "game/framework/ads/IronSourceAdsManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "game/core/Helper.h"
#include "game/framework/ads/RewardedVideoAvailabilityChangedEventListener.h"
#include "game/framework/ads/RewardedVideoCallback.h"

namespace GameFramework::Ads {

IronSourceAdsManager* IronSourceAdsManager::getInstance(const std::string& ironSoourceAppKey) {
    // A later call leaves here, so init() runs once per context and its handlers are not
    // subscribed again.
    if (IronSourceAdsManager* existing = existingInstance()) return existing;
    Helper::Log("Creating IronSource instance");
    // Made over the context's SDK before it is kept, so that it goes before the SDK does.
    auto made = std::make_unique<IronSourceAdsManager>(ironSoourceAppKey);
    // The context becomes the owner before init() gives out handlers holding this. The unique_ptr
    // is empty after the move, so the code goes on with the returned reference.
    IronSourceAdsManager& instance = Engine::Context::current().set(std::move(made));
    instance.init();
    return &instance;
}

IronSourceAdsManager* IronSourceAdsManager::existingInstance() {
    return Engine::Context::current().find<IronSourceAdsManager>();
}

IronSourceAdsManager::IronSourceAdsManager(std::string ironSourceAppKey)
    : IronSourceAdsManager(std::move(ironSourceAppKey), Engine::AdMediationSdk::current()) {}

// Stores the SDK reference and the key and nothing more; an instance made directly hears no events
// until init() is called.
IronSourceAdsManager::IronSourceAdsManager(std::string ironSourceAppKey, Engine::AdMediationSdk& sdk)
    : sdk(sdk), ironSourceAppKey(std::move(ironSourceAppKey)) {}

void IronSourceAdsManager::init() {
    // Consent goes first so that the SDK already has it when it starts.
    sdk.setConsent(true);
    sdk.init(ironSourceAppKey);
    sdk.addRewardedVideoAdOpenedHandler([this] { RewardedVideoAdOpenedEvent(); });
    sdk.addRewardedVideoAdClosedHandler([this] { RewardedVideoAdClosedEvent(); });
    sdk.addRewardedVideoAvailabilityChangedHandler(
        [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    sdk.addRewardedVideoAdStartedHandler([this] { RewardedVideoAdStartedEvent(); });
    sdk.addRewardedVideoAdEndedHandler([this] { RewardedVideoAdEndedEvent(); });
    sdk.addRewardedVideoAdRewardedHandler(
        [this](const std::string& placement) { RewardedVideoAdRewardedEvent(placement); });
    sdk.addRewardedVideoAdShowFailedHandler(
        [this](const Engine::AdMediationSdk::ShowError& error) { RewardedVideoAdShowFailedEvent(error); });
    Helper::Log("IronSource init");
}

// Asks the SDK each time instead of caching the last availability event, so the answer holds even
// before the first such event.
bool IronSourceAdsManager::rewardedVideoAvailable() const {
    return sdk.isRewardedVideoAvailable();
}

void IronSourceAdsManager::addRewardedVideoAvailabilityChangedEventListener(
    std::weak_ptr<RewardedVideoAvailabilityChangedEventListener> listener) {
    // Locking gives a pointer to compare with the entries and keeps the listener alive while it is
    // added.
    const auto added = listener.lock();
    if (!added) {
        // Held weakly, a listener nobody owns would be dropped at once.
        Engine::Log::warning(
            "IronSourceAdsManager: an availability listener that is not owned by a std::shared_ptr was not "
            "added");
        return;
    }
    dropDeadListeners();
    // weak_ptr has no equality, so entries are compared by the object they lock to. A repeated add
    // leaves one entry, and the listener is told once per change.
    for (const auto& entry : rewardedVideoAvailabilityChangedEventListeners)
        if (entry.lock() == added) return;
    rewardedVideoAvailabilityChangedEventListeners.push_back(std::move(listener));
}

void IronSourceAdsManager::removeRewardedVideoAvailabilityChangedEventListener(
    const std::weak_ptr<RewardedVideoAvailabilityChangedEventListener>& listener) {
    const auto removed = listener.lock();
    dropDeadListeners();
    // An expired listener has just left the list with the other dead entries, so there is nothing
    // to search for.
    if (!removed) return;
    auto& list = rewardedVideoAvailabilityChangedEventListeners;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.lock() == removed; });
    if (found != list.end()) list.erase(found);
}

void IronSourceAdsManager::showRewardedVideo(std::weak_ptr<RewardedVideoCallback> rewardedVideoAdCallback) {
    // This warns and goes on: the video is still shown, but with no one to credit.
    if (rewardedVideoAdCallback.expired()) {
        Engine::Log::warning(
            "IronSourceAdsManager: the requester of a rewarded video is not owned by a std::shared_ptr; its "
            "reward will reach nobody");
    }
    // Stored before the SDK is asked to show anything, so an event raised inside
    // sdk.showRewardedVideo() already finds this requester.
    this->rewardedVideoAdCallback = std::move(rewardedVideoAdCallback);
    // Tells "nobody has asked yet" from "the requester has gone", since the weak pointer locks to
    // null in both cases. The reward event stays silent in the first case and warns in the second.
    hasRewardedVideoAdCallback = true;
    // With no video ready the call ends in a log line; the requester stays stored and is not
    // called from here.
    if (!sdk.isRewardedVideoAvailable()) {
        Helper::Log("Reward Video NOT AVAILABLE!!!");
        return;
    }
    Helper::Log("Show Reward Video");
    sdk.showRewardedVideo();
}

void IronSourceAdsManager::onPauseChanged(bool isPaused) {
    // The same text is logged on resume; isPaused carries the direction to the SDK.
    Helper::Log("Pause");
    sdk.onApplicationPause(isPaused);
}

void IronSourceAdsManager::RewardedVideoAdOpenedEvent() {
    Helper::Log("Rewarded Open");
    rewardedVideoOnScreen = true;
}

void IronSourceAdsManager::RewardedVideoAdClosedEvent() {
    Helper::Log("Rewarded Closed");
    // Cleared before the callback, so a requester that asks rewardedVideoShowing() from it gets
    // false.
    rewardedVideoOnScreen = false;
    if (!hasRewardedVideoAdCallback) return;
    // The requester stays stored after closing, because the reward may arrive after this event and
    // needs it.
    if (const auto callback = rewardedVideoAdCallback.lock()) callback->handleRewardedVideoClosed();
}

void IronSourceAdsManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    static const std::string AVAILABLE = "Rewarded Available True", UNAVAILABLE = "Rewarded Available False";
    Helper::Log(available ? AVAILABLE : UNAVAILABLE);
    // By position, re-reading the length: a listener may add or remove
    // listeners while it is told, and one added now is told too.
    auto& list = rewardedVideoAvailabilityChangedEventListeners;
    for (size_t i = 0; i < list.size();) {
        // The locked pointer keeps the listener alive through its call, even if that call drops
        // the last other owner.
        const auto listener = list[i].lock();
        if (!listener) {
            // The index stays put because the next entry slides into this place: with A, a dead
            // entry and C, erasing position 1 moves C there, and the next pass tells C.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // its scene has ended
            continue;
        }
        listener->rewardedVideoAvailabilityChangedEvent(available);
        ++i;
    }
}

void IronSourceAdsManager::RewardedVideoAdStartedEvent() {
    // Start and end are logged only; the on-screen flag follows opened, closed and show-failed.
    Helper::Log("Rewarded Video Started");
}

void IronSourceAdsManager::RewardedVideoAdEndedEvent() {
    Helper::Log("Rewarded Video Ended");
}

void IronSourceAdsManager::RewardedVideoAdRewardedEvent(const std::string& /*placement*/) {
    Helper::Log("Rewarded Video Rewarded");
    if (!hasRewardedVideoAdCallback) return;
    const auto callback = rewardedVideoAdCallback.lock();
    if (!callback) {
        Engine::Log::warning(
            "IronSourceAdsManager: the requester of this reward has gone with its scene; nobody "
            "is credited");
        return;
    }
    callback->handleRewardedVideoComplete();
}

void IronSourceAdsManager::RewardedVideoAdShowFailedEvent(const Engine::AdMediationSdk::ShowError& error) {
    Helper::Log("Rewarded Show FAILED " + std::to_string(error.code) + " " + error.description);
    // Cleared here too, so the flag does not depend on a closed event following a failed show.
    rewardedVideoOnScreen = false;
}

void IronSourceAdsManager::dropDeadListeners() {
    auto& list = rewardedVideoAvailabilityChangedEventListeners;
    // remove_if keeps the surviving listeners in order, so they are still told in the order they
    // were added.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& entry) { return entry.expired(); }),
               list.end());
}

}  // namespace GameFramework::Ads
