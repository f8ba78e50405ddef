/*
 * Runs the local advert service through whole adverts in simulated time and compares the events it
 * raises. Time moves only through update(), in steps of a sixtieth of a second, so the tests can
 * name the exact step at which something happens. Calls such as showRewardedVideo() and close()
 * change the state at once, but their events wait for the next update(). EventLog subscribes
 * before init() and gathers the events as text; take() empties it, so each check sees only what
 * came since the last one.
 */
#include "engine/platform/LocalAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using Engine::LocalAdService;
using Strings = std::vector<std::string>;
using Timing = LocalAdService::RewardTiming;

constexpr double STEP = 1.0 / 60;

// Records every event the service delivers, in order.
struct EventLog {
    Strings events;

    // The handlers hold this object's address, so it must not be copied or moved and has to live
    // as long as the service is updated.
    explicit EventLog(LocalAdService& service) {
        service.addRewardedVideoAdOpenedHandler([this] { events.push_back("opened"); });
        service.addRewardedVideoAdClosedHandler([this] { events.push_back("closed"); });
        service.addRewardedVideoAvailabilityChangedHandler(
            [this](bool available) { events.push_back(available ? "available" : "unavailable"); });
        service.addRewardedVideoAdStartedHandler([this] { events.push_back("started"); });
        service.addRewardedVideoAdEndedHandler([this] { events.push_back("ended"); });
        service.addRewardedVideoAdRewardedHandler(
            [this](const std::string& placement) { events.push_back("rewarded " + placement); });
        service.addRewardedVideoAdShowFailedHandler([this](const Engine::AdMediationSdk::ShowError& error) {
            events.push_back("showFailed " + std::to_string(error.code) + " " + error.description);
        });
    }
    Strings take() { return std::exchange(events, {}); }
};

void steps(LocalAdService& service, int count) {
    for (int i = 0; i < count; ++i) service.update(STEP);
}
// Rounds to the nearest whole step, since a product such as 9.9 * 60 may come out just below 594
// and would lose a step if cut off.
void run(LocalAdService& service, double seconds) {
    steps(service, static_cast<int>(seconds * 60 + 0.5));
}

class LocalAdServiceTest : public ::testing::Test {
protected:
};

}  // namespace

// Follows one advert from loading to the next load: 180 steps to load, 300 steps of countdown,
// then a close by hand.
TEST_F(LocalAdServiceTest, AShownAdvertRaisesItsEventsInTheOrderOfAnAdSdk) {
    LocalAdService service;
    EventLog log(service);
    service.init("1a2b3c4d");

    steps(service, 179);
    EXPECT_FALSE(service.isRewardedVideoAvailable()) << "the first video takes 3 s to load";
    steps(service, 1);
    EXPECT_EQ(log.take(), (Strings{"available"}));
    EXPECT_TRUE(service.isRewardedVideoAvailable());

    service.showRewardedVideo();
    EXPECT_TRUE(log.events.empty()) << "nothing arrives inside the game's call";
    EXPECT_TRUE(service.showing());
    EXPECT_FALSE(service.isRewardedVideoAvailable()) << "the video on screen cannot be shown again";
    EXPECT_FALSE(service.canClose());
    EXPECT_FALSE(service.close()) << "no close button during the countdown";
    // This step delivers both events and already counts against the five seconds, which is why one
    // STEP is missing below.
    steps(service, 1);
    EXPECT_EQ(log.take(), (Strings{"opened", "started"}));
    EXPECT_NEAR(service.secondsLeft(), 5.0 - STEP, 1e-9);

    // Together with the step above this makes 299, one short of the 5 s; the next step ends the
    // countdown.
    steps(service, 298);
    EXPECT_TRUE(log.events.empty());
    steps(service, 1);
    EXPECT_EQ(log.take(), (Strings{"ended", "rewarded DefaultRewardedVideo"}));
    EXPECT_TRUE(service.canClose());
    EXPECT_TRUE(service.showing()) << "the advert stays until closed";
    EXPECT_DOUBLE_EQ(service.secondsLeft(), 0.0);

    EXPECT_FALSE(service.pressAt(0.5f, 0.5f)) << "a press beside the close button does nothing";
    const auto& button = LocalAdService::CLOSE_BUTTON_AREA;
    // Aims at the middle of the button area, so the test holds if the button moves, as long as it
    // does not cover (0.5, 0.5).
    EXPECT_TRUE(service.pressAt(button.x + button.width / 2, button.y + button.height / 2));
    EXPECT_FALSE(service.showing());
    EXPECT_TRUE(log.events.empty());
    steps(service, 1);
    // The closed video is used up, so availability drops and loading starts again.
    EXPECT_EQ(log.take(), (Strings{"closed", "unavailable"}));

    run(service, 3.0);
    EXPECT_EQ(log.take(), (Strings{"available"})) << "the next video loads";
    const auto counters = service.counters();
    EXPECT_TRUE(counters.available);
    EXPECT_EQ(counters.shown, 1);
    EXPECT_EQ(counters.rewarded, 1);
    EXPECT_EQ(counters.failures, 0);
}

// Each timing is split into what arrives by the end of the countdown and what arrives after
// closing, because a game has to cope with a reward on either side of the close.
TEST_F(LocalAdServiceTest, TheRewardCanComeLateTwiceOrNever) {
    struct Case {
        Timing timing;
        Strings afterCountdown;
        Strings afterClose;
        int rewarded;
    };
    const Case cases[] = {
        {Timing::AtCountdownEnd, {"ended", "rewarded DefaultRewardedVideo"}, {"closed", "unavailable"}, 1},
        {Timing::AfterClose, {"ended"}, {"closed", "unavailable", "rewarded DefaultRewardedVideo"}, 1},
        {Timing::Twice,
         {"ended", "rewarded DefaultRewardedVideo", "rewarded DefaultRewardedVideo"},
         {"closed", "unavailable"},
         2},
        {Timing::Never, {"ended"}, {"closed", "unavailable"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.timing));
        LocalAdService::Options options;
        options.reward = c.timing;
        LocalAdService service(options);
        EventLog log(service);
        service.init("1a2b3c4d");
        run(service, 3.0);
        service.showRewardedVideo();
        steps(service, 1);
        // Drops "opened" and "started", which are the same for each timing.
        log.take();
        run(service, 5.0);
        EXPECT_EQ(log.take(), c.afterCountdown);
        ASSERT_TRUE(service.close());
        // Long enough for a late reward, yet shorter than the 3 s load, so no "available" gets
        // into the list.
        run(service, 1.0);
        EXPECT_EQ(log.take(), c.afterClose);
        EXPECT_EQ(service.counters().rewarded, c.rewarded);
    }
}

// Two ways to fail: no video ever loads, or one loads but cannot be shown. Either way the game
// gets a single showFailed event and the counters show one failure.
TEST_F(LocalAdServiceTest, NeverAvailableAndFailingServicesShowNothingAndRewardNothing) {
    LocalAdService::Options never;
    never.neverAvailable = true;
    LocalAdService empty(never);
    EventLog emptyLog(empty);
    empty.init("1a2b3c4d");
    run(empty, 60.0);
    EXPECT_FALSE(empty.isRewardedVideoAvailable());
    empty.showRewardedVideo();
    steps(empty, 1);
    EXPECT_EQ(emptyLog.take(), (Strings{"showFailed 509 Show Fail - No ads to show"}));

    LocalAdService::Options failing;
    failing.failToShow = true;
    failing.failureCode = 1023;
    failing.failureDescription = "Show Fail - Ad expired";
    LocalAdService broken(failing);
    EventLog brokenLog(broken);
    broken.init("1a2b3c4d");
    run(broken, 3.0);
    brokenLog.take();
    broken.showRewardedVideo();
    EXPECT_FALSE(broken.showing());
    run(broken, 10.0);
    // The list holds no "unavailable", so a failed show does not use up the loaded video.
    EXPECT_EQ(brokenLog.take(), (Strings{"showFailed 1023 Show Fail - Ad expired"}));

    for (const LocalAdService* service : {&empty, &broken}) {
        const auto counters = service->counters();
        EXPECT_EQ(counters.shown, 0);
        EXPECT_EQ(counters.rewarded, 0);
        EXPECT_EQ(counters.failures, 1);
    }
}

TEST_F(LocalAdServiceTest, ClosingEarlyEndsTheVideoWithoutReward) {
    LocalAdService::Options options;
    options.closeBeforeEnd = true;
    LocalAdService service(options);
    EventLog log(service);
    service.init("1a2b3c4d");
    run(service, 3.0);
    service.showRewardedVideo();
    // Two seconds in, well before the countdown of 5 s ends, closing is already allowed under this
    // option.
    run(service, 2.0);
    log.take();
    ASSERT_TRUE(service.canClose());
    ASSERT_TRUE(service.close());
    // Long enough for the 3 s load as well, so the list ends with the next video becoming
    // available.
    run(service, 5.0);
    EXPECT_EQ(log.take(), (Strings{"ended", "closed", "unavailable", "available"}));
    EXPECT_EQ(service.counters().rewarded, 0);
}

TEST_F(LocalAdServiceTest, PauseStopsTheAdvertsClock) {
    LocalAdService service;
    EventLog log(service);
    service.init("1a2b3c4d");
    run(service, 3.0);
    service.showRewardedVideo();
    run(service, 1.0);
    // One second has been played. The ten paused seconds must not count, so four more make up
    // exactly the five.
    service.onApplicationPause(true);
    const double left = service.secondsLeft();
    run(service, 10.0);
    EXPECT_DOUBLE_EQ(service.secondsLeft(), left);
    EXPECT_FALSE(service.canClose());
    service.onApplicationPause(false);
    run(service, 4.0);
    EXPECT_TRUE(service.canClose());
}

TEST_F(LocalAdServiceTest, EventsCausedByAHandlerWaitForTheNextStep) {
    LocalAdService service;
    EventLog log(service);
    // A listener that shows a video as soon as one is ready.
    service.addRewardedVideoAvailabilityChangedHandler([&](bool available) {
        // Shows the video from inside a handler, while the service is still delivering events. The
        // new events must not join that delivery, so the log holds "available" alone until one
        // more step runs.
        if (available) service.showRewardedVideo();
    });
    service.init("1a2b3c4d");
    run(service, 3.0);
    EXPECT_EQ(log.take(), (Strings{"available"}));
    EXPECT_TRUE(service.showing());
    steps(service, 1);
    EXPECT_EQ(log.take(), (Strings{"opened", "started"}));
}

TEST_F(LocalAdServiceTest, RestartStartsOverButKeepsSubscribersAndTheStartedSdk) {
    LocalAdService service;
    EventLog log(service);
    service.init("1a2b3c4d");
    run(service, 3.0);
    service.showRewardedVideo();
    // Past the countdown but not closed, so the restart meets an advert that is still on screen
    // and already rewarded.
    run(service, 6.0);
    ASSERT_EQ(service.counters().rewarded, 1);
    log.take();

    LocalAdService::Options slow;
    slow.secondsToLoad = 10.0;
    // There is no second init() and no new subscription: loading begins again by itself and the
    // old log still hears of it.
    service.restart(slow);
    EXPECT_FALSE(service.showing());
    EXPECT_EQ(service.counters().shown, 0);
    EXPECT_EQ(service.counters().rewarded, 0);
    // 594 steps are just short of the 10 s load, and the 12 after them pass it.
    run(service, 9.9);
    EXPECT_FALSE(service.isRewardedVideoAvailable());
    run(service, 0.2);
    EXPECT_EQ(log.take(), (Strings{"available"})) << "the old advert's events are gone";
}
