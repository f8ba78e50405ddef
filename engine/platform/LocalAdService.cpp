#include "engine/platform/LocalAdService.h"

#include "engine/core/Context.h"

#include <utility>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Summed frame times drift; a countdown that is this close to zero is over.
constexpr double TIME_EPSILON = 1e-9;

// Counts a timer down; true on the step it runs out.
bool runDown(double& secondsLeft, double deltaSeconds) {
    secondsLeft -= deltaSeconds;
    if (secondsLeft > TIME_EPSILON) return false;
    secondsLeft = 0;
    return true;
}

}  // namespace

LocalAdService::LocalAdService() : LocalAdService(Options{}) {}

LocalAdService::LocalAdService(Options options) : options_(std::move(options)) {
    // Room for one advert's events, so that steady running allocates nothing.
    queue_.reserve(8);
    delivering_.reserve(8);
}

LocalAdService& LocalAdService::shared() {
    // The context's: its ads manager (a part made later, so gone first) keeps
    // subscribers in it for the context's life.
    return Context::current().get<LocalAdService>();
}

void LocalAdService::restart(Options options) {
    options_ = std::move(options);
    paused_ = false;
    available_ = false;
    loading_ = false;
    showing_ = false;
    countdownDone_ = false;
    secondsLeft_ = 0;
    lateRewardPending_ = false;
    queue_.clear();
    counters_ = Counters{};
    if (initialised_ && keyValid_) startLoading();
}

void LocalAdService::setConsent(bool consent) {
    consent_ = consent;
}

void LocalAdService::init(const std::string& appKey) {
    if (initialised_) {
        Log::warning("LocalAdService: init called again; the service is already started");
        return;
    }
    initialised_ = true;
    appKey_ = appKey;
    keyValid_ = !appKey.empty();
    if (!keyValid_) {
        // As a real SDK: without a key nothing ever loads.
        Log::warning("LocalAdService: init without an application key; no video will load");
        return;
    }
    startLoading();
}

bool LocalAdService::isRewardedVideoAvailable() const {
    return available_ && !showing_;
}

void LocalAdService::showRewardedVideo() {
    if (!isRewardedVideoAvailable()) {
        queueShowFailed(NO_ADS_TO_SHOW_CODE, NO_ADS_TO_SHOW_DESCRIPTION);
        return;
    }
    if (options_.failToShow) {
        queueShowFailed(options_.failureCode, options_.failureDescription);
        return;
    }
    showing_ = true;
    countdownDone_ = false;
    secondsLeft_ = options_.countdownSeconds;
    lateRewardPending_ = false;  // a late reward of the last video is lost once the next one starts
    ++counters_.shown;
    queue(Event::Opened);
    queue(Event::Started);
}

void LocalAdService::onApplicationPause(bool isPaused) {
    paused_ = isPaused;
}

void LocalAdService::update(double deltaSeconds) {
    if (!delivering_.empty()) return;  // called again from a handler: the outer call goes on
    if (!paused_) advanceTimers(deltaSeconds);
    if (queue_.empty()) return;
    // Events a handler causes wait for the next step, as they would with a real SDK.
    delivering_.swap(queue_);
    for (size_t i = 0; i < delivering_.size(); ++i) deliver(delivering_[i]);
    delivering_.clear();
}

bool LocalAdService::close() {
    if (!canClose()) return false;
    const bool early = !countdownDone_;
    showing_ = false;
    secondsLeft_ = 0;
    if (early) queue(Event::Ended);  // the video stops; nothing was earned
    queue(Event::Closed);
    // The shown video is used up; the next one starts loading.
    available_ = false;
    queueAvailability(false);
    startLoading();
    if (!early && options_.reward == RewardTiming::AfterClose) {
        lateRewardPending_ = true;
        lateRewardSecondsLeft_ = options_.lateRewardSeconds;
    }
    return true;
}

bool LocalAdService::pressAt(float xFraction, float yFraction) {
    if (!showing_ || !CLOSE_BUTTON_AREA.contains(xFraction, yFraction)) return false;
    return close();
}

LocalAdService::Counters LocalAdService::counters() const {
    Counters counters = counters_;
    counters.available = isRewardedVideoAvailable();
    return counters;
}

void LocalAdService::queue(Event event) {
    queue_.push_back(Pending{event});
}

void LocalAdService::queueAvailability(bool available) {
    Pending pending{Event::AvailabilityChanged};
    pending.available = available;
    queue_.push_back(std::move(pending));
}

void LocalAdService::queueShowFailed(int code, const std::string& description) {
    Pending pending{Event::ShowFailed};
    pending.error = ShowError{code, description};
    queue_.push_back(std::move(pending));
}

void LocalAdService::startLoading() {
    loading_ = !options_.neverAvailable;
    loadSecondsLeft_ = options_.secondsToLoad;
}

void LocalAdService::advanceTimers(double deltaSeconds) {
    if (showing_ && !countdownDone_ && runDown(secondsLeft_, deltaSeconds)) {
        countdownDone_ = true;
        queue(Event::Ended);
        if (options_.reward == RewardTiming::AtCountdownEnd) queue(Event::Rewarded);
        if (options_.reward == RewardTiming::Twice) {
            queue(Event::Rewarded);
            queue(Event::Rewarded);
        }
    }
    if (lateRewardPending_ && runDown(lateRewardSecondsLeft_, deltaSeconds)) {
        lateRewardPending_ = false;
        queue(Event::Rewarded);
    }
    if (loading_ && !showing_ && runDown(loadSecondsLeft_, deltaSeconds)) {
        loading_ = false;
        available_ = true;
        queueAvailability(true);
    }
}

void LocalAdService::deliver(const Pending& pending) {
    switch (pending.event) {
        case Event::Opened:
            raiseRewardedVideoAdOpened();
            break;
        case Event::Closed:
            raiseRewardedVideoAdClosed();
            break;
        case Event::AvailabilityChanged:
            raiseRewardedVideoAvailabilityChanged(pending.available);
            break;
        case Event::Started:
            raiseRewardedVideoAdStarted();
            break;
        case Event::Ended:
            raiseRewardedVideoAdEnded();
            break;
        case Event::Rewarded:
            ++counters_.rewarded;
            raiseRewardedVideoAdRewarded(DEFAULT_PLACEMENT);
            break;
        case Event::ShowFailed:
            ++counters_.failures;
            raiseRewardedVideoAdShowFailed(pending.error);
            break;
    }
}

}  // namespace Engine
