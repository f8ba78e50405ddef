#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// The ad mediation SDK as the game uses it: rewarded video only. The SDK
// reports the course of a video through seven events; whoever subscribes a
// handler gets them on the main thread, never from inside one of the calls
// below. A substitute that has to pump its events does so in update().
//
// Handlers stay subscribed for the SDK's life (a real SDK has no way back
// either), so a subscriber must live as long as the SDK or never see an event.
class AdMediationSdk {
public:
    // A show that failed: the SDK's numeric code and its text.
    struct ShowError {
        int code = 0;
        std::string description;
    };

    enum class Event { Opened, Closed, AvailabilityChanged, Started, Ended, Rewarded, ShowFailed };

    virtual ~AdMediationSdk() = default;

    virtual void setConsent(bool consent) = 0;
    // Starts the SDK; it then loads videos by itself and reports availability.
    virtual void init(const std::string& appKey) = 0;
    // A video can be shown now.
    virtual bool isRewardedVideoAvailable() const = 0;
    // Shows a video of the default placement; its course comes as events.
    virtual void showRewardedVideo() = 0;
    virtual void onApplicationPause(bool isPaused) = 0;
    // Advances the SDK by one fixed step of game time and delivers the events
    // that are due. The runner calls it every step; an SDK that delivers on
    // its own does nothing here.
    virtual void update(double deltaSeconds);

    void addRewardedVideoAdOpenedHandler(std::function<void()> handler);
    void addRewardedVideoAdClosedHandler(std::function<void()> handler);
    void addRewardedVideoAvailabilityChangedHandler(std::function<void(bool available)> handler);
    void addRewardedVideoAdStartedHandler(std::function<void()> handler);
    void addRewardedVideoAdEndedHandler(std::function<void()> handler);
    void addRewardedVideoAdRewardedHandler(std::function<void(const std::string& placement)> handler);
    void addRewardedVideoAdShowFailedHandler(std::function<void(const ShowError& error)> handler);

    // The SDK the game talks to: the one installed, else the run-wide
    // LocalAdService. An installed SDK must live for the rest of the run (the
    // ads manager keeps it); nullptr goes back to the local service.
    static AdMediationSdk& current();
    static void setCurrent(AdMediationSdk* sdk);

    // Handlers subscribed, all events together: constant once the game runs.
    size_t handlerCount() const {
        return opened_.size() + closed_.size() + availabilityChanged_.size() + started_.size() +
               ended_.size() + rewarded_.size() + showFailed_.size();
    }

protected:
    // Told after each handler is added (fakes record the order).
    virtual void onHandlerAdded(Event event);

    void raiseRewardedVideoAdOpened();
    void raiseRewardedVideoAdClosed();
    void raiseRewardedVideoAvailabilityChanged(bool available);
    void raiseRewardedVideoAdStarted();
    void raiseRewardedVideoAdEnded();
    void raiseRewardedVideoAdRewarded(const std::string& placement);
    void raiseRewardedVideoAdShowFailed(const ShowError& error);

private:
    std::vector<std::function<void()>> opened_;
    std::vector<std::function<void()>> closed_;
    std::vector<std::function<void(bool)>> availabilityChanged_;
    std::vector<std::function<void()>> started_;
    std::vector<std::function<void()>> ended_;
    std::vector<std::function<void(const std::string&)>> rewarded_;
    std::vector<std::function<void(const ShowError&)>> showFailed_;
};

}  // namespace Engine
