#pragma once

#include <string>
#include <vector>

#include "engine/platform/AdMediationSdk.h"

namespace Engine {

// A stand-alone advert service behind the ad mediation interface, for runs
// without a real SDK. After init a video becomes available a few seconds of
// game time later; a shown video is a full-screen advert with a countdown and
// a close button, which the window draws and the headless runner presses
// from the state below. Events come in the order an ad SDK sends them:
//   show:            opened, started
//   countdown ends:  ended, rewarded
//   close:           closed, availability false; the next video loads and
//                    availability turns true again a few seconds later.
// Every event is queued and delivered from update(), so none arrives inside
// a call the game is making. All timing is game time, so a run is repeatable.
class LocalAdService final : public AdMediationSdk {
public:
    // When the reward event comes for a video watched to the end.
    enum class RewardTiming {
        AtCountdownEnd,  // right after "ended", as usual
        AfterClose,      // late: lateRewardSeconds after "closed"
        Twice,           // two reward events at the countdown's end
        Never,           // none at all
    };

    struct Options {
        double secondsToLoad = 3.0;  // from init, and from each close, until a video is ready
        double countdownSeconds = 5.0;
        RewardTiming reward = RewardTiming::AtCountdownEnd;
        double lateRewardSeconds = 0.5;
        bool neverAvailable = false;  // no video ever loads
        bool failToShow = false;      // every show fails with the code and text below, no reward
        int failureCode = 520;
        std::string failureDescription = "Show Fail - No internet connection";
        bool closeBeforeEnd = false;  // the close button is there from the start; closing early earns nothing
    };

    // For the state dump.
    struct Counters {
        bool available = false;  // a video can be shown now
        int shown = 0;           // adverts that started
        int rewarded = 0;        // reward events delivered
        int failures = 0;        // show-failed events delivered
    };

    // Where the close button sits, in fractions of the screen from its top left.
    struct Area {
        float x, y, width, height;
        bool contains(float px, float py) const {
            return px >= x && px <= x + width && py >= y && py <= y + height;
        }
    };
    static constexpr Area CLOSE_BUTTON_AREA{0.84f, 0.03f, 0.12f, 0.0675f};

    // Code and text of a show asked for while no video is ready.
    static constexpr int NO_ADS_TO_SHOW_CODE = 509;
    static constexpr const char* NO_ADS_TO_SHOW_DESCRIPTION = "Show Fail - No ads to show";
    static constexpr const char* DEFAULT_PLACEMENT = "DefaultRewardedVideo";

    LocalAdService();
    explicit LocalAdService(Options options);

    // The current context's instance, the default SDK of AdMediationSdk::current().
    static LocalAdService& shared();

    // Starts over with new options, as at the start of a run: nothing showing,
    // nothing queued, counters at zero. Subscribers, consent and init stay (the
    // ads manager starts the SDK once per process); when already started, the
    // next video loads from now.
    void restart(Options options);

    void setConsent(bool consent) override;
    void init(const std::string& appKey) override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo() override;
    // The advert's clock stands still while the app is paused.
    void onApplicationPause(bool isPaused) override;
    void update(double deltaSeconds) override;

    // The advert on screen.
    bool showing() const { return showing_; }
    double secondsLeft() const { return showing_ ? secondsLeft_ : 0.0; }
    bool canClose() const { return showing_ && (countdownDone_ || options_.closeBeforeEnd); }
    // Presses the close button; false when there is none to press.
    bool close();
    // A press at a point of the screen (fractions); closes when it hits the
    // close button. While an advert shows, it takes every press.
    bool pressAt(float xFraction, float yFraction);

    Counters counters() const;
    const Options& options() const { return options_; }
    bool initialised() const { return initialised_; }
    bool consent() const { return consent_; }
    bool paused() const { return paused_; }
    const std::string& appKey() const { return appKey_; }

private:
    struct Pending {
        Event event;
        bool available = false;
        ShowError error;
    };

    void queue(Event event);
    void queueAvailability(bool available);
    void queueShowFailed(int code, const std::string& description);
    void startLoading();
    void advanceTimers(double deltaSeconds);
    void deliver(const Pending& pending);

    Options options_;
    bool consent_ = false;
    bool initialised_ = false;
    bool keyValid_ = false;
    bool paused_ = false;
    std::string appKey_;

    bool available_ = false;
    bool loading_ = false;
    double loadSecondsLeft_ = 0;
    bool showing_ = false;
    bool countdownDone_ = false;
    double secondsLeft_ = 0;
    bool lateRewardPending_ = false;
    double lateRewardSecondsLeft_ = 0;

    std::vector<Pending> queue_;
    std::vector<Pending> delivering_;
    Counters counters_;
};

}  // namespace Engine
