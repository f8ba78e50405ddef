/*
 * Stands in for the real ad SDK so that a test can see what the ads manager asks of it and decide
 * when events arrive. Calls from the manager end up as text in one ordered list, subscriptions
 * included, so a single comparison checks both content and order. The raise methods are made
 * public here, and a test calls them to push an event through the handlers the manager has added.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/AdMediationSdk.h"

namespace AdsTesting {

// An ad mediation SDK the test drives by hand: it records every call the
// game makes, in order, and raises events only when the test says so.
class FakeAdMediationSdk final : public Engine::AdMediationSdk {
public:
    std::vector<std::string> calls;
    // Set by the test. Changing it raises no availability event, so a test that needs one raises
    // it separately.
    bool available = false;

    void setConsent(bool consent) override {
        calls.push_back(std::string("setConsent ") + (consent ? "true" : "false"));
    }
    void init(const std::string& appKey) override { calls.push_back("init " + appKey); }
    bool isRewardedVideoAvailable() const override { return available; }
    void showRewardedVideo() override { calls.push_back("showRewardedVideo"); }
    void onApplicationPause(bool isPaused) override {
        calls.push_back(std::string("onApplicationPause ") + (isPaused ? "true" : "false"));
    }

    using AdMediationSdk::raiseRewardedVideoAdClosed;
    using AdMediationSdk::raiseRewardedVideoAdEnded;
    using AdMediationSdk::raiseRewardedVideoAdOpened;
    using AdMediationSdk::raiseRewardedVideoAdRewarded;
    using AdMediationSdk::raiseRewardedVideoAdShowFailed;
    using AdMediationSdk::raiseRewardedVideoAdStarted;
    using AdMediationSdk::raiseRewardedVideoAvailabilityChanged;

protected:
    // Journals a subscription beside the ordinary calls, which lets a test check that handlers are
    // added after init.
    void onHandlerAdded(Event event) override { calls.push_back("subscribe " + eventName(event)); }

private:
    static std::string eventName(Event event) {
        switch (event) {
            case Event::Opened:
                return "opened";
            case Event::Closed:
                return "closed";
            case Event::AvailabilityChanged:
                return "availabilityChanged";
            case Event::Started:
                return "started";
            case Event::Ended:
                return "ended";
            case Event::Rewarded:
                return "rewarded";
            case Event::ShowFailed:
                return "showFailed";
        }
        // Reached only by a value outside the enumerators, since the switch returns for each case
        // above.
        return "?";
    }
};

}  // namespace AdsTesting
