/*
 * Checks the rewarded-video manager from start-up to reward: what it sends to the SDK, what it
 * logs, and which requester or listener hears about an event. Most tests drive a hand-operated SDK
 * and compare three records, namely the SDK's calls, the engine log and a journal written by the
 * handlers. One test swaps in the local ad service and lets simulated time produce the events.
 * Requesters and listeners must be owned by a std::shared_ptr, because the manager does not keep
 * them alive and has to notice when they are gone.
 */
#include "game/framework/ads/IronSourceAdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LocalAdService.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "game/framework/ads/RewardedVideoAvailabilityChangedEventListener.h"
#include "game/framework/ads/RewardedVideoCallback.h"
#include "game/framework/ads/TenjinMopubIntegration.h"
#include "tests/framework/ads/FakeAdMediationSdk.h"

namespace {

using namespace GameFramework::Ads;
using AdsTesting::FakeAdMediationSdk;
using Strings = std::vector<std::string>;

constexpr const char* APP_KEY = "1a2b3c4d";

// A command handler as the game writes them: a requester and a listener,
// owned by a std::shared_ptr. It credits coins into a model it does not own.
class RecordingHandler final : public RewardedVideoCallback,
                               public RewardedVideoAvailabilityChangedEventListener,
                               public std::enable_shared_from_this<RecordingHandler> {
public:
    // The journal is held by reference and the coins by raw pointer, so both must outlive any
    // event that reaches this handler. With null coins a reward is only journalled.
    RecordingHandler(Strings& journal, std::string name, int* coins = nullptr)
        : journal_(journal), name_(std::move(name)), coins_(coins) {}

    void handleRewardedVideoComplete() override {
        journal_.push_back(name_ + " rewarded");
        if (coins_) *coins_ += 500;
    }
    // Journals before running the hook, so entries caused by the hook come after this handler's
    // own.
    void rewardedVideoAvailabilityChangedEvent(bool available) override {
        journal_.push_back(name_ + (available ? " available" : " unavailable"));
        if (onAvailability) onAvailability();
    }

    std::function<void()> onAvailability;

private:
    Strings& journal_;
    std::string name_;
    int* coins_;
};

// The log is shared by the whole process, so it is cleared before each test. The SDK is declared
// before the manager because the manager is constructed with it and must be destroyed first.
class IronSourceAdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::clearForTests(); }
    static Strings log() { return Engine::Log::lines(); }
    static size_t countInLog(const std::string& line) {
        const auto& lines = Engine::Log::lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    FakeAdMediationSdk sdk;
    IronSourceAdsManager manager{APP_KEY, sdk};
    Strings journal;
};

}  // namespace

TEST_F(IronSourceAdsManagerTest, InitPassesConsentStartsTheSdkAndSubscribesTheSevenHandlersInOrder) {
    manager.init();
    // Consent has to reach the SDK before init, and the subscriptions follow init. The exact list
    // also catches a handler that is added twice or left out.
    EXPECT_EQ(sdk.calls, (Strings{"setConsent true", "init 1a2b3c4d", "subscribe opened", "subscribe closed",
                                  "subscribe availabilityChanged", "subscribe started", "subscribe ended",
                                  "subscribe rewarded", "subscribe showFailed"}));
    EXPECT_EQ(log(), (Strings{"IronSource init"}));
}

TEST_F(IronSourceAdsManagerTest, SecondGetInstanceReturnsTheSameManagerAndStartsNothing) {
    // The instance is run-wide: an earlier test of this binary may have made it.
    IronSourceAdsManager* first = IronSourceAdsManager::getInstance(APP_KEY);
    ASSERT_NE(first, nullptr);
    // The count is 1 if this test creates the instance, and 0 if an earlier one did, since SetUp
    // has cleared the log by then. Either way the creation line and the init line must match in
    // number.
    EXPECT_LE(countInLog("Creating IronSource instance"), 1u);
    EXPECT_EQ(countInLog("Creating IronSource instance"), countInLog("IronSource init"));
    const size_t linesBefore = Engine::Log::lines().size();

    // A different key is passed on purpose, to show that it neither replaces the first one nor
    // makes a second manager.
    IronSourceAdsManager* second = IronSourceAdsManager::getInstance("ffffffff");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->appKey(), first->appKey()) << "a later key is ignored";
    EXPECT_EQ(Engine::Log::lines().size(), linesBefore) << "nothing created, started or warned about";
}

TEST_F(IronSourceAdsManagerTest, EachSdkEventWritesItsLogLine) {
    manager.init();
    Engine::Log::clearForTests();
    sdk.raiseRewardedVideoAdOpened();
    sdk.raiseRewardedVideoAdStarted();
    sdk.raiseRewardedVideoAdEnded();
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    sdk.raiseRewardedVideoAdClosed();
    sdk.raiseRewardedVideoAvailabilityChanged(true);
    // The error's code and message are joined into one log line, with a space between them.
    sdk.raiseRewardedVideoAdShowFailed({520, "Show Fail - No internet connection"});
    EXPECT_EQ(log(), (Strings{"Rewarded Open", "Rewarded Video Started", "Rewarded Video Ended",
                              "Rewarded Video Rewarded", "Rewarded Closed", "Rewarded Available True",
                              "Rewarded Show FAILED 520 Show Fail - No internet connection"}))
        << "a reward with no requester stored is only logged";
}

TEST_F(IronSourceAdsManagerTest, ListenersAreKeptOnceInOrderAndUnknownOnesAreNotRemoved) {
    manager.init();
    auto a = std::make_shared<RecordingHandler>(journal, "a");
    auto b = std::make_shared<RecordingHandler>(journal, "b");
    auto stranger = std::make_shared<RecordingHandler>(journal, "stranger");

    Engine::Log::clearForTests();
    sdk.raiseRewardedVideoAvailabilityChanged(false);
    EXPECT_EQ(log(), (Strings{"Rewarded Available False"})) << "no listeners: only the log line";

    manager.addRewardedVideoAvailabilityChangedEventListener(a);
    manager.addRewardedVideoAvailabilityChangedEventListener(b);
    // Adding a again must neither make a second entry nor move it behind b, and removing a
    // listener that was not added must change nothing. Three adds and one such removal therefore
    // leave two entries.
    manager.addRewardedVideoAvailabilityChangedEventListener(a);
    manager.removeRewardedVideoAvailabilityChangedEventListener(stranger);
    EXPECT_EQ(manager.listenerEntryCount(), 2u);
    sdk.raiseRewardedVideoAvailabilityChanged(true);
    EXPECT_EQ(journal, (Strings{"a available", "b available"}));

    journal.clear();
    manager.removeRewardedVideoAvailabilityChangedEventListener(a);
    sdk.raiseRewardedVideoAvailabilityChanged(false);
    EXPECT_EQ(journal, (Strings{"b unavailable"}));
}

TEST_F(IronSourceAdsManagerTest, AListenerAddedWhileAvailabilityIsAnnouncedIsToldToo) {
    manager.init();
    auto first = std::make_shared<RecordingHandler>(journal, "first");
    auto late = std::make_shared<RecordingHandler>(journal, "late");
    // The hook grows the listener list while the manager is walking through it. The walk has to
    // survive that and reach the new entry, so late hears the same event that caused it to be
    // added.
    first->onAvailability = [&] { manager.addRewardedVideoAvailabilityChangedEventListener(late); };
    manager.addRewardedVideoAvailabilityChangedEventListener(first);
    sdk.raiseRewardedVideoAvailabilityChanged(true);
    EXPECT_EQ(journal, (Strings{"first available", "late available"}));
}

TEST_F(IronSourceAdsManagerTest, ShowWithoutAVideoStoresTheRequesterAndTheRewardGoesToTheLastOne) {
    manager.init();
    auto early = std::make_shared<RecordingHandler>(journal, "early");
    auto later = std::make_shared<RecordingHandler>(journal, "later");
    sdk.calls.clear();
    Engine::Log::clearForTests();

    sdk.available = false;
    // The requester is stored even though no video can be shown, which is why the reward raised
    // below still reaches it.
    manager.showRewardedVideo(early);
    EXPECT_EQ(log(), (Strings{"Reward Video NOT AVAILABLE!!!"}));
    EXPECT_TRUE(sdk.calls.empty()) << "nothing is shown";
    EXPECT_TRUE(journal.empty()) << "the requester is not told";
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    EXPECT_EQ(journal, (Strings{"early rewarded"})) << "the stored requester is the last one";

    journal.clear();
    Engine::Log::clearForTests();
    sdk.available = true;
    // This request replaces the stored one, so the next reward goes to later alone.
    manager.showRewardedVideo(later);
    EXPECT_EQ(log(), (Strings{"Show Reward Video"}));
    EXPECT_EQ(sdk.calls, (Strings{"showRewardedVideo"}));
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    EXPECT_EQ(journal, (Strings{"later rewarded"}));
}

TEST_F(IronSourceAdsManagerTest, PauseAndResumeAreLoggedAndPassedToTheSdk) {
    manager.init();
    sdk.calls.clear();
    Engine::Log::clearForTests();
    manager.onPauseChanged(true);
    manager.onPauseChanged(false);
    // Both directions write the same log line, so only the flag passed to the SDK tells a pause
    // from a resume.
    EXPECT_EQ(log(), (Strings{"Pause", "Pause"}));
    EXPECT_EQ(sdk.calls, (Strings{"onApplicationPause true", "onApplicationPause false"}));
}

TEST_F(IronSourceAdsManagerTest, RequestersAndListenersNotOwnedBySharedPtrAreReported) {
    manager.init();
    RecordingHandler onStack(journal, "stack");
    // An empty weak pointer is what a listener without a shared owner would hand over. It must be
    // reported and not stored.
    manager.addRewardedVideoAvailabilityChangedEventListener(std::weak_ptr<RecordingHandler>{});
    EXPECT_EQ(manager.listenerEntryCount(), 0u);
    sdk.available = true;
    // No std::shared_ptr owns a stack object, so weak_from_this() yields an empty pointer here.
    // The video may still be requested, but there is nobody to reward.
    manager.showRewardedVideo(onStack.weak_from_this());
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
    const auto& lines = Engine::Log::lines();
    // One report comes from adding the listener and one from the show request. Neither counts as
    // an error in the log.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("not owned by a std::shared_ptr") != std::string::npos;
                            }),
              2);
}

namespace {

// A level scene's piece that owns the scene's coins and a handler crediting
// them, as a view owns its command handler.
struct ShopOwner : Engine::Behaviour {
    // Declared before the handler that points at it, so on destruction the handler reference goes
    // first and the coins after it.
    int coins = 0;
    std::shared_ptr<RecordingHandler> handler;
};

}  // namespace

TEST_F(IronSourceAdsManagerTest, AfterTheSceneHasEndedRewardsCreditNothingAndItsListenersAreDropped) {
    manager.init();
    sdk.available = true;
    auto survivor = std::make_shared<RecordingHandler>(journal, "next scene");

    auto scene = std::make_unique<Engine::Scene>("Level1Scene");
    // The scene owns this behaviour, so the raw pointer is valid only until scene.reset() and must
    // not be read after that.
    auto* owner = scene->createNode("ShopView")->addComponent<ShopOwner>();
    owner->handler = std::make_shared<RecordingHandler>(journal, "shop", &owner->coins);
    manager.addRewardedVideoAvailabilityChangedEventListener(owner->handler);
    manager.showRewardedVideo(owner->handler);
    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    ASSERT_EQ(owner->coins, 500) << "while the scene lives the reward is credited";

    // Leaves a second request open, so that the reward for it arrives when its requester no longer
    // exists.
    manager.showRewardedVideo(owner->handler);
    manager.addRewardedVideoAvailabilityChangedEventListener(survivor);
    journal.clear();
    // Destroys the owner together with its handler and coins. If the manager kept the handler
    // alive, the next reward would write 500 into freed memory.
    scene.reset();  // the level ends while the video plays

    sdk.raiseRewardedVideoAdRewarded("DefaultRewardedVideo");
    sdk.raiseRewardedVideoAvailabilityChanged(false);
    EXPECT_EQ(journal, (Strings{"next scene unavailable"})) << "the dead scene's handler is not called";
    // Two listeners were added. The announcement above finds the shop's expired and removes it,
    // leaving the survivor.
    EXPECT_EQ(manager.listenerEntryCount(), 1u) << "the dead listener is dropped, the live one kept";
    // One reward was raised before the scene ended and one after. Both are logged, though only the
    // first credited anything.
    EXPECT_EQ(countInLog("Rewarded Video Rewarded"), 2u);
}

TEST_F(IronSourceAdsManagerTest, AWholeAdvertOverTheLocalServiceReachesTheRequesterOnce) {
    Engine::LocalAdService service;
    // Separate from the fixture's manager, and declared after the service so that it is destroyed
    // before it.
    IronSourceAdsManager local(APP_KEY, service);
    local.init();
    int coins = 0;
    auto shop = std::make_shared<RecordingHandler>(journal, "shop", &coins);
    local.addRewardedVideoAvailabilityChangedEventListener(shop);
    auto run = [&](double seconds) {
        // Advances the service in steps of a sixtieth of a second. Adding 0.5 rounds to the
        // nearest step count, so a product just below a whole number loses no step: 3.0 seconds
        // gives 180.5, cut to 180.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) service.update(1.0 / 60);
    };

    run(3.0);
    ASSERT_TRUE(local.rewardedVideoAvailable());
    // The first availability line is dropped from the log here, but the journal is kept. That is
    // why the journal below starts with an extra "shop available".
    Engine::Log::clearForTests();
    local.showRewardedVideo(shop);
    run(5.0);
    // The advert does not close by itself in this test; the closing call must be accepted before
    // the final events can follow.
    ASSERT_TRUE(service.close());
    run(3.0);

    EXPECT_EQ(log(), (Strings{"Show Reward Video", "Rewarded Open", "Rewarded Video Started",
                              "Rewarded Video Ended", "Rewarded Video Rewarded", "Rewarded Closed",
                              "Rewarded Available False", "Rewarded Available True"}));
    EXPECT_EQ(journal, (Strings{"shop available", "shop rewarded", "shop unavailable", "shop available"}));
    EXPECT_EQ(coins, 500);
}

TEST(TenjinMopubIntegrationTest, ListeningForImpressionsNeverSubscribesNorCalls) {
    bool called = false;
    // The callback would set the captured flag, so a flag still false shows that it was not run
    // during the call.
    TenjinMopubIntegration::ListenForImpressions([&](const std::string&) { called = true; });
    EXPECT_FALSE(TenjinMopubIntegration::_subscribed);
    EXPECT_FALSE(called);
}
