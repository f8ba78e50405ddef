/*
 * Drives the view command handlers through whole command sequences and checks what they open,
 * store, send and load. ViewHandlers queues commands over one shared model, steps frames past each
 * view's wait and taps buttons; CompletedLevel starts from a level already marked as done. A
 * sequence moves on only when its current handler finishes, so an empty list of requested scenes
 * shows that a view is still waiting for its answer. The fake advert provider shows when handlers
 * start and stop listening.
 */
#include "ViewsTestScene.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/DateFormatter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GdprViewCommandHandler.h"
#include "game/flow/HomeViewCommandHandler.h"
#include "game/flow/LevelCompletedViewCommandHandler.h"
#include "game/flow/LevelFailedViewCommandHandler.h"
#include "game/flow/RateViewCommandHandler.h"
#include "game/flow/commands/GdprViewCommand.h"
#include "game/flow/commands/HomeViewCommand.h"
#include "game/flow/commands/LevelCompletedViewCommand.h"
#include "game/flow/commands/LevelFailedViewCommand.h"
#include "game/flow/commands/LevelLoadCommand.h"
#include "game/flow/commands/RateViewCommand.h"
#include "game/framework/ads/RewardedVideoAvailabilityChangedEventListener.h"
#include "game/framework/ads/RewardedVideoProvider.h"
#include "game/framework/effects/CoinsRewardEffectScript.h"
#include "game/views/HomeViewScript.h"
#include "game/views/LevelCompletedViewScript.h"
#include "game/views/LevelProgressViewData.h"
#include "game/views/ScoreViewScript.h"

namespace ViewsTesting {
namespace {

using namespace Skyling;
using G::Ads::RewardedVideoAvailabilityChangedEventListener;
using Listener = std::weak_ptr<RewardedVideoAvailabilityChangedEventListener>;

// An advert service that only keeps its listeners.
class FakeProvider : public G::Ads::RewardedVideoProvider {
public:
    // Weak pointers, so being registered keeps no handler alive. The list is public so that tests
    // can count who is listening.
    std::vector<Listener> listeners;
    // Adding the same listener twice leaves one entry, so a single removal is enough.
    void addRewardedVideoAvailabilityChangedEventListener(Listener listener) override {
        if (find(listener) == listeners.end()) listeners.push_back(listener);
    }
    // A listener that is not in the list is ignored.
    void removeRewardedVideoAvailabilityChangedEventListener(const Listener& listener) override {
        if (auto it = find(listener); it != listeners.end()) listeners.erase(it);
    }
    bool rewardedVideoAvailable() const override { return false; }
    // Skips listeners that have already been destroyed. The loop walks the list itself, so
    // listeners must not register or unregister from inside the call.
    void announce(bool available) {
        for (const Listener& l : listeners)
            if (auto live = l.lock()) live->rewardedVideoAvailabilityChangedEvent(available);
    }

private:
    // Weak pointers have no equality operator. Two of them count as the same when neither orders
    // before the other by owner, which still works after the object has expired.
    std::vector<Listener>::iterator find(const Listener& l) {
        return std::find_if(listeners.begin(), listeners.end(), [&l](const Listener& other) {
            return !other.owner_before(l) && !l.owner_before(other);
        });
    }
};

// Adds an advert provider and a record of requested scenes to the common views fixture. The
// provider is handed to the factory before a test runs its first command, so the handlers created
// later can register with it.
class ViewHandlers : public ViewsScene {
protected:
    void SetUp() override {
        ViewsScene::SetUp();
        initFactory(&provider);
        // Level scenes are not in this test's content: remember what was asked for.
        runtime->setLoadFailedHandler(
            [this](const std::string& name, const Engine::ContentError&) { loadedScenes.push_back(name); });
    }

    // Makes a command over the fixture's model. The model is passed by address, so values a test
    // sets on it before running the command are the ones the handler sees.
    template <class C>
    std::shared_ptr<C> command() {
        return std::make_shared<C>(&model);
    }
    // What the level load asked for so far: served at the end of the frame.
    std::vector<std::string> requestedScenes() {
        // A request sits in the runtime until the frame ends and in loadedScenes after it has
        // failed, so both places are read.
        std::vector<std::string> all = loadedScenes;
        if (runtime->hasPendingLoad()) all.push_back(runtime->pendingSceneName());
        return all;
    }
    // The view must already have been created, since the result of the lookup is used unchecked.
    int sortingOrder(const std::string& name) const {
        return view(name)->getComponent<Engine::Canvas>()->sortingOrder;
    }

    FakeProvider provider;
    std::vector<std::string> loadedScenes;
};

TEST_F(ViewHandlers, HomeOpensTheCounterAtOnceAndTheHomeViewAfterItsWait) {
    run({command<Commands::HomeViewCommand>()});
    EXPECT_TRUE(views->isOpen("score_view"));
    EXPECT_EQ(sortingOrder("score_view"), 800);
    EXPECT_EQ(view("home_view"), nullptr);
    // At 60 steps a second the wait is 0.2 s, or 12 frames: after 11 there is no view yet, and the
    // twelfth opens it.
    frames(11);
    EXPECT_EQ(view("home_view"), nullptr);
    frames(1);
    ASSERT_TRUE(views->isOpen("home_view"));
    // The counter has a fixed high order, while the home view takes the first automatic one, so
    // the counter is drawn above it.
    EXPECT_EQ(sortingOrder("home_view"), 1);
}

TEST_F(ViewHandlers, PlayStartsTheLevelOnceAndASecondPressOnlyLogs) {
    model.gameSettings.levelDisplay = 16;
    run({command<Commands::HomeViewCommand>()});
    // Waits past the 0.2 s delay and the opening animation so that the tap reaches a settled view.
    seconds(0.5);
    const std::string makers =
        std::string(Engine::AppInfo::companyName()) + " " + std::string(Engine::AppInfo::productName());
    tapArea("home_view");
    EXPECT_EQ(model.levelState, Model::LevelState::LevelPlaying);
    EXPECT_FALSE(views->isOpen("home_view"));
    EXPECT_FALSE(views->isOpen("score_view"));
    EXPECT_TRUE(views->isOpen("level_progress_view"));
    EXPECT_EQ(sortingOrder("level_progress_view"), 2);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Level Start");
    EXPECT_EQ(analytics.events[0].parameters, (std::map<std::string, std::string>{{"level", "16"}}));

    // The view is closed by now, so the second press is delivered straight to its script. Both log
    // lines go from one to two while the event count stays at one.
    view("home_view")->getComponent<Skyling::Views::HomeViewScript>()->onPointerDown({});
    EXPECT_EQ(countLog(makers), 2);
    EXPECT_EQ(countLog("Start Level!"), 2);
    EXPECT_EQ(analytics.events.size(), 1u);
    // The home view took order 1 and the progress view 2; opening the latter once more would have
    // moved the counter on.
    EXPECT_EQ(views->lastAutomaticOrder(), 2) << "the progress view was not opened again";
    EXPECT_EQ(haptics.lightCount(), 0u) << "a press on the view's area asks for no tap";
}

// One press has to change the stored string, the global gate and the check mark together, and the
// gate must change before the view asks for its own tap.
TEST_F(ViewHandlers, TogglingHapticsTwiceStoresFlipsAndRestoresTheSettingAndTheGate) {
    model.gameSettings.vibrate = true;
    run({command<Commands::HomeViewCommand>()});
    seconds(0.5);
    auto* home = viewAs<Skyling::Views::HomeViewScript>("home_view");
    ASSERT_TRUE(tap("home_view", "onSettingsClick"));
    seconds(0.3);
    ASSERT_TRUE(tap("home_view", "onVibrateClick"));
    EXPECT_EQ(stored("vibrate"), "False");
    EXPECT_FALSE(G::Vibrations::VibrationsManager::vibrations());
    EXPECT_FALSE(home->settingVibrateImage->shown());
    EXPECT_EQ(haptics.lightCount(), 1u) << "only the settings tap: haptics went off before the switch's tap";
    ASSERT_TRUE(tap("home_view", "onVibrateClick"));
    EXPECT_EQ(stored("vibrate"), "True");
    EXPECT_TRUE(G::Vibrations::VibrationsManager::vibrations());
    EXPECT_TRUE(home->settingVibrateImage->shown());
    EXPECT_EQ(haptics.lightCount(), 2u) << "turning haptics on taps for that very press";
}

TEST_F(ViewHandlers, ReviewingConsentWithdrawsItAtOnceAndAcceptingStoresItWithTodaysDate) {
    model.gameSettings.acceptedGdpr = true;
    model.gameSettings.acceptedGdprDate = "Monday, January 5, 2026";
    // Saved first, so that the withdrawal below is seen as a change from "True" in the store and
    // not as a value that was never there.
    store.saveGameSettings(model.gameSettings);
    run({command<Commands::HomeViewCommand>()});
    seconds(0.5);
    ASSERT_TRUE(tap("home_view", "onSettingsClick"));
    seconds(0.3);
    ASSERT_TRUE(tap("home_view", "onGDPRClick"));
    EXPECT_EQ(stored("accepted_gdpr"), "False");
    EXPECT_EQ(stored("accepted_gdpr_date"), "");
    ASSERT_TRUE(views->isOpen("gdpr_view"));
    EXPECT_EQ(sortingOrder("gdpr_view"), 900);
    // Lets the consent view finish opening before its buttons are pressed.
    seconds(0.4);

    ASSERT_TRUE(tap("gdpr_view", "onOkButtonClick"));
    EXPECT_TRUE(views->isOpen("gdpr_view")) << "not without the tick";
    ASSERT_TRUE(tap("gdpr_view", "onAcceptButtonClick"));
    ASSERT_TRUE(tap("gdpr_view", "onOkButtonClick"));
    EXPECT_EQ(stored("accepted_gdpr"), "True");
    EXPECT_FALSE(stored("accepted_gdpr_date").empty());
    EXPECT_EQ(stored("accepted_gdpr_date"), Engine::DateFormatter::longDateUtcToday("en"));
    EXPECT_FALSE(views->isOpen("gdpr_view"));
    // Consent was opened from the home view's settings, so confirming it closes only the consent
    // view. The home command has not finished and no level is requested.
    EXPECT_TRUE(views->isOpen("home_view")) << "the home sequence goes on waiting";
    EXPECT_TRUE(requestedScenes().empty());
}

TEST_F(ViewHandlers, TheConsentDateIsWrittenInThePlayersLanguage) {
    // Replaces the language chosen by the fixture before the command runs, since the date is
    // written when the consent is confirmed.
    Skyling::I18N::LanguageManager::resetForTests();
    Skyling::I18N::LanguageManager::setLanguageOverride("de");
    run({command<Commands::GdprViewCommand>()});
    ASSERT_TRUE(tap("gdpr_view", "onAcceptButtonClick"));
    ASSERT_TRUE(tap("gdpr_view", "onOkButtonClick"));
    EXPECT_EQ(stored("accepted_gdpr_date"), Engine::DateFormatter::longDateUtcToday("de"));
}

TEST_F(ViewHandlers, TheMakersLinksOpenFromTheSettingsAndTheConsentView) {
    run({command<Commands::HomeViewCommand>()});
    seconds(0.5);
    ASSERT_TRUE(tap("home_view", "onSettingsClick"));
    seconds(0.3);
    ASSERT_TRUE(tap("home_view", "onInstagramClick"));
    ASSERT_TRUE(tap("home_view", "onTikTokClick"));
    ASSERT_TRUE(tap("home_view", "onGDPRClick"));
    seconds(0.4);
    ASSERT_TRUE(tap("gdpr_view", "onTermsClick"));
    ASSERT_TRUE(tap("gdpr_view", "onPrivacyClick"));
    // Comparing the whole list checks that each press opened exactly one page and that they came
    // in the order of the presses.
    EXPECT_EQ(Engine::UrlOpener::openedUrls(),
              (std::vector<std::string>{
                  GameConstants::VANTOR_APPS_INSTAGRAM_URL, GameConstants::VANTOR_APPS_TIKTOK_URL,
                  GameConstants::VANTOR_APPS_TERMS_URL, GameConstants::VANTOR_APPS_PRIVACY_URL}));
    EXPECT_TRUE(views->isOpen("gdpr_view"));
}

TEST_F(ViewHandlers, TheShopButtonReportsItsEvent) {
    run({command<Commands::HomeViewCommand>()});
    seconds(0.5);
    // Called on the script itself, so this test depends on the handler and not on where the button
    // lies.
    viewAs<Skyling::Views::HomeViewScript>("home_view")->onShopClick();
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Button Click Shop");
    EXPECT_TRUE(analytics.events[0].parameters.empty());
}

TEST_F(ViewHandlers, TheRatingIsAskedAfterLevelsFiveAndFifteenOnlyUntilRated) {
    struct Case {
        // Levels 5 and 15 ask, while 10 and 1 do not, so the rule is not simply every fifth level.
        // The last two cases repeat 5 and 15 for a player who has already rated.
        int level;
        bool rated;
        bool asks;
    };
    for (const Case c : {Case{5, false, true}, Case{15, false, true}, Case{10, false, false},
                         Case{1, false, false}, Case{5, true, false}, Case{15, true, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.rated ? " rated" : ""));
        // All rounds share one model and one list of scenes, so both are put back before each
        // case.
        model.askedToRate = false;
        model.gameSettings.level = c.level;
        model.gameSettings.rated = c.rated;
        loadedScenes.clear();
        // Without a question the rating command finishes at once and the load is requested within
        // this same call. With a question the load stays queued behind it.
        run({command<Commands::RateViewCommand>(), command<Commands::LevelLoadCommand>()});
        EXPECT_EQ(model.askedToRate, c.asks);
        EXPECT_EQ(requestedScenes().empty(), c.asks) << "asked: the sequence waits for the answer";
        frames(1);  // serves any load
        if (!c.asks) continue;
        // The view opens about 0.8 s after the command: it is still closed after 0.75 s and open
        // 0.05 s later.
        seconds(0.75);
        EXPECT_FALSE(views->isOpen("rate_view"));
        seconds(0.05);
        EXPECT_TRUE(views->isOpen("rate_view"));
        seconds(0.3);
        ASSERT_TRUE(tap("rate_view", "onLaterButtonClick"));
        EXPECT_FALSE(views->isOpen("rate_view"));
        EXPECT_EQ(requestedScenes(), std::vector<std::string>{"Level" + std::to_string(c.level) + "Scene"});
        EXPECT_FALSE(prefs.hasKey("rate_app_rated")) << "later stores nothing";
        // Lets the closing animation and the requested load run out before the next case starts.
        seconds(0.5);
    }
}

TEST_F(ViewHandlers, RatingStoresItOpensTheStorePageAndTheLevelLoads) {
    model.gameSettings.level = 15;
    run({command<Commands::RateViewCommand>(), command<Commands::LevelLoadCommand>()});
    // Covers the wait of about 0.8 s and the opening animation, so the button can be pressed.
    seconds(1.2);
    ASSERT_TRUE(tap("rate_view", "onRateButtonClick"));
    EXPECT_EQ(stored("rate_app_rated"), "True");
    EXPECT_EQ(Engine::UrlOpener::openedUrls(),
              std::vector<std::string>{GameConstants::RATE_LINK_GOOGLE_PLAY});
    // The link is a constant of its own, so this catches a package identifier that was changed in
    // one place only.
    EXPECT_EQ(GameConstants::RATE_LINK_GOOGLE_PLAY,
              "market://details?id=" + std::string(Engine::AppInfo::packageIdentifier()));
    EXPECT_EQ(requestedScenes(), std::vector<std::string>{"Level15Scene"});
    EXPECT_FALSE(views->isOpen("rate_view"));
}

// The rest of the level-completed sequence, after the level-completed handler
// has marked the level done.
class CompletedLevel : public ViewHandlers {
protected:
    // Sets the model as a finished level leaves it, with the progress view still open, then queues
    // the completed view, the rating and the load. The three run one after another, so the load is
    // requested only once the claim and any rating question are done.
    void completeLevel(int level, int display, int gems, int multiplier, int score) {
        model.gameSettings.level = level;
        model.gameSettings.levelDisplay = display;
        model.gameSettings.score = score;
        model.gameSettings.levelCompleted = true;
        model.levelState = Model::LevelState::LevelCompleted;
        model.player.collectedGems = gems;
        model.player.levelEndMultiplier = multiplier;
        // Opened by hand because the completed view's handler is expected to close it.
        views->openView("level_progress_view",
                        std::make_shared<Skyling::Views::LevelProgressViewData>(&model), nullptr);
        run({command<Commands::LevelCompletedViewCommand>(), command<Commands::RateViewCommand>(),
             command<Commands::LevelLoadCommand>()});
    }
    // There may be no effect object yet; that counts as not playing.
    bool effectPlaying() const { return coinsEffect->effect() && coinsEffect->effect()->playing(); }
    // Steps until the coins have landed; false when they never do.
    bool untilCoinsLanded(double maxSeconds = 6.0) {
        // At 60 frames a second the default of 6 s allows 360 steps. When nothing is flying the
        // loop does not run and the result is true at once.
        for (int i = 0; i < maxSeconds * 60 && effectPlaying(); ++i) runtime->step();
        return !effectPlaying();
    }
};

TEST_F(CompletedLevel, TheViewsOpenAfterTheirWaitAndTheProgressViewGoes) {
    completeLevel(7, 22, 12, 3, 100);
    // The handler registers as soon as its command runs, well before its view opens.
    EXPECT_EQ(provider.listeners.size(), 1u);
    seconds(0.75);
    EXPECT_EQ(view("level_completed_view"), nullptr);
    EXPECT_TRUE(views->isOpen("level_progress_view"));
    seconds(0.05);
    ASSERT_TRUE(views->isOpen("level_completed_view"));
    EXPECT_TRUE(views->isOpen("score_view"));
    EXPECT_EQ(sortingOrder("score_view"), 800);
    EXPECT_FALSE(views->isOpen("level_progress_view"));
    auto* completed = viewAs<Skyling::Views::LevelCompletedViewScript>("level_completed_view");
    EXPECT_EQ(completed->completedText->text(), "LEVEL 22 COMPLETED");
    // 12 gems times 3 gives 36. The counter still shows 100, because nothing is paid before the
    // claim.
    EXPECT_EQ(completed->scoreText->text(), "+36");
    EXPECT_EQ(viewAs<Skyling::Views::ScoreViewScript>("score_view")->scoreText->text(), "100");
    // A closed view stops counting as open immediately but stays visible until its closing
    // animation ends.
    seconds(0.45);
    EXPECT_FALSE(visible("level_progress_view"));
    provider.announce(true);  // reaches the open view, which shows nothing for it
    EXPECT_TRUE(views->isOpen("level_completed_view"));
}

TEST_F(CompletedLevel, TheClaimPaysGemsTimesMultiplierSavedBeforeTheFlightAndThenTheNextLevelLoads) {
    completeLevel(7, 22, 12, 3, 100);
    seconds(1.2);
    ASSERT_TRUE(tap("level_completed_view", "onClaimClick"));
    EXPECT_EQ(model.userOption, Model::UserOption::Claim);
    // 100 + 12 * 3 = 136. Saving before the flight means the reward does not depend on the
    // animation reaching its end.
    EXPECT_EQ(stored("score"), "136") << "saved at once";
    EXPECT_TRUE(effectPlaying()) << "while the coins are still flying";
    EXPECT_TRUE(views->isOpen("level_completed_view"));
    EXPECT_TRUE(requestedScenes().empty());
    EXPECT_EQ(haptics.lightCount(), 1u);

    const glm::vec3 target = viewAs<Skyling::Views::ScoreViewScript>("score_view")->getScorePosition();
    // The coins fly in the plane of the effect, so the target must have the same depth or they
    // would miss the counter.
    EXPECT_NEAR(target.z, GameConstants::COINS_REWARD_EFFECT_POSITION.z, 1e-3f);
    EXPECT_GT(target.x, 0.0f) << "the counter is at the top right";
    EXPECT_GT(target.y, 0.0f);

    ASSERT_TRUE(untilCoinsLanded());
    EXPECT_FALSE(views->isOpen("level_completed_view"));
    EXPECT_FALSE(views->isOpen("score_view"));
    EXPECT_TRUE(provider.listeners.empty()) << "the handler stops listening before it finishes";
    EXPECT_EQ(requestedScenes(), std::vector<std::string>{"Level8Scene"});
    // The level that picks the scene goes from 7 to 8 and the displayed one from 22 to 23; the two
    // numbers are kept apart and each rises by one.
    EXPECT_EQ(stored("level"), "8");
    EXPECT_EQ(stored("level_display"), "23");
    EXPECT_EQ(stored("score"), "136");
    EXPECT_GE(haptics.mediumCount(), 1u) << "the count started with its tap";
}

TEST_F(CompletedLevel, NoGemsPayNothingYetTheSequenceGoesOnAndALargeRewardIsPaidInFull) {
    struct Case {
        // 0 * 5 leaves 10 as it is, and 10 + 50 * 5 gives 260. 2147483600 + 250 would be
        // 2147483850, above the largest 32-bit int, so the total stops at 2147483647.
        int gems, multiplier, score, expectedScore;
    };
    // A stored total near the limit stops there.
    for (const Case c : {Case{0, 5, 10, 10}, Case{50, 5, 10, 260}, Case{50, 5, 2147483600, 2147483647}}) {
        SCOPED_TRACE(c.score);
        loadedScenes.clear();
        completeLevel(3, 3, c.gems, c.multiplier, c.score);
        seconds(1.0);
        ASSERT_TRUE(tap("level_completed_view", "onClaimClick"));
        EXPECT_EQ(stored("score"), std::to_string(c.expectedScore));
        // Holds for the round without gems too, where the sequence must go on although nothing was
        // earned.
        ASSERT_TRUE(untilCoinsLanded());
        EXPECT_EQ(viewAs<Skyling::Views::ScoreViewScript>("score_view")->scoreText->text(),
                  std::to_string(c.expectedScore));
        // The pending load is served at the end of this frame and fails, which moves its name into
        // loadedScenes.
        frames(1);
        EXPECT_EQ(loadedScenes, std::vector<std::string>{"Level4Scene"});
        seconds(0.5);
    }
}

TEST_F(CompletedLevel, AfterLevelFiveTheRatingComesBeforeTheLoad) {
    completeLevel(5, 5, 2, 2, 0);
    seconds(1.0);
    ASSERT_TRUE(tap("level_completed_view", "onClaimClick"));
    ASSERT_TRUE(untilCoinsLanded());
    // The claim has finished the first command, but the rating command now holds the queue, so the
    // load has not been requested.
    EXPECT_TRUE(requestedScenes().empty());
    // The rating's own wait starts only here, after the coins have landed.
    seconds(0.8);
    ASSERT_TRUE(views->isOpen("rate_view"));
    seconds(0.3);
    ASSERT_TRUE(tap("rate_view", "onRateButtonClick"));
    frames(1);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"Level6Scene"});
}

TEST_F(ViewHandlers, RetryIsAcceptedOnlyForAFailedLevelAndReloadsTheSameLevel) {
    model.gameSettings.level = 4;
    model.levelState = Model::LevelState::LevelPlaying;
    run({command<Commands::LevelFailedViewCommand>(), command<Commands::LevelLoadCommand>()});
    EXPECT_EQ(provider.listeners.size(), 1u);
    // The failed view has a wait of 0.5 s: nothing exists after 0.45 s, and the next 0.05 s opens
    // it.
    seconds(0.45);
    EXPECT_EQ(view("level_failed_view"), nullptr);
    seconds(0.05);
    ASSERT_TRUE(views->isOpen("level_failed_view"));
    seconds(0.3);

    ASSERT_TRUE(tap("level_failed_view", "onRestart"));
    // The press is logged even when it is refused, so the log count tells a refused press from one
    // that never arrived.
    EXPECT_EQ(countLog("Restart Level!"), 1);
    EXPECT_TRUE(views->isOpen("level_failed_view")) << "ignored while the level is not lost";
    EXPECT_EQ(model.userOption, Model::UserOption::None);
    // The refused press left the handler registered, so an announcement still reaches it here.
    provider.announce(false);

    // Only the level state changes between the two presses, so the state alone decides whether a
    // retry is accepted.
    model.levelState = Model::LevelState::LevelFailed;
    ASSERT_TRUE(tap("level_failed_view", "onRestart"));
    EXPECT_EQ(countLog("Restart Level!"), 2);
    EXPECT_EQ(model.userOption, Model::UserOption::Restart);
    EXPECT_FALSE(views->isOpen("level_failed_view"));
    EXPECT_TRUE(provider.listeners.empty());
    EXPECT_EQ(requestedScenes(), std::vector<std::string>{"Level4Scene"});
    EXPECT_FALSE(prefs.hasKey("level")) << "a retry saves nothing";
}

// A handler keeps its own view and progress while it waits, so two runs of the same command must
// not share one. Both pointers are held at the same time, which rules out equal addresses from
// memory being reused.
TEST_F(ViewHandlers, EveryViewCommandGetsANewHandlerOfItsOwn) {
    std::shared_ptr<G::Commands::Command> home = command<Commands::HomeViewCommand>();
    auto first = factory->createCommandHandler(home);
    auto second = factory->createCommandHandler(home);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(dynamic_cast<CommandHandlers::HomeViewCommandHandler*>(first.get()), nullptr);
    // The handler is a temporary that lives until the end of this statement, so the cast pointer
    // is only compared with null and not kept.
    EXPECT_NE(dynamic_cast<CommandHandlers::GdprViewCommandHandler*>(
                  factory->createCommandHandler(command<Commands::GdprViewCommand>()).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CommandHandlers::RateViewCommandHandler*>(
                  factory->createCommandHandler(command<Commands::RateViewCommand>()).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CommandHandlers::LevelCompletedViewCommandHandler*>(
                  factory->createCommandHandler(command<Commands::LevelCompletedViewCommand>()).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CommandHandlers::LevelFailedViewCommandHandler*>(
                  factory->createCommandHandler(command<Commands::LevelFailedViewCommand>()).get()),
              nullptr);
}

}  // namespace
}  // namespace ViewsTesting
