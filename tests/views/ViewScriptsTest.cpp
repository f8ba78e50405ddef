/*
 * Opens each view through the views manager and checks its texts, images, buttons and haptic taps
 * without the game's handlers behind it. A Recorder stands in as the callback of every interactive
 * view and notes each report in order, so a test can tell what the view does by itself from what a
 * handler would add. Most tests change the shared model and call refreshPresentation with new
 * data, which fills the same view object again. Haptics, vibration setting, input and language are
 * global state, so tests set or reset them where they matter.
 */
#include "ViewsTestScene.h"

#include "engine/animation/Animator.h"
#include "engine/content/Instantiator.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "game/views/DragHintScript.h"
#include "game/views/GdprViewCallback.h"
#include "game/views/GdprViewData.h"
#include "game/views/GdprViewScript.h"
#include "game/views/HomeViewCallback.h"
#include "game/views/HomeViewData.h"
#include "game/views/HomeViewScript.h"
#include "game/views/LevelCompletedViewCallback.h"
#include "game/views/LevelCompletedViewData.h"
#include "game/views/LevelCompletedViewScript.h"
#include "game/views/LevelFailedViewCallback.h"
#include "game/views/LevelFailedViewData.h"
#include "game/views/LevelFailedViewScript.h"
#include "game/views/LevelProgressViewData.h"
#include "game/views/LevelProgressViewScript.h"
#include "game/views/RateViewCallback.h"
#include "game/views/RateViewData.h"
#include "game/views/RateViewScript.h"
#include "game/views/ScoreViewData.h"
#include "game/views/ScoreViewScript.h"

namespace ViewsTesting {
namespace {

using namespace Skyling::Views;
using G::Views::UIViewCallback;

// Records what a view reports, in order.
struct Recorder : UIViewCallback,
                  HomeViewCallback,
                  LevelCompletedViewCallback,
                  LevelFailedViewCallback,
                  GdprViewCallback,
                  RateViewCallback {
    // One list for all callback interfaces, so the order of reports from different buttons, or
    // even different views, is kept.
    std::vector<std::string> calls;
    // Like the home handler: the haptics switch flips the gate before the tap.
    std::function<void(G::Views::UIView*)> vibrate;

    void onPlayClick() override { calls.push_back("play"); }
    // Notes the report first and then runs the hook, if a test has set one. The hook runs inside
    // the callback, so whatever it changes is in force when the view goes on to its tap.
    void onVibrateClick(G::Views::UIView* v) override {
        calls.push_back("vibrate");
        if (vibrate) vibrate(v);
    }
    void onInstagramClick() override { calls.push_back("instagram"); }
    void onTikTokClick() override { calls.push_back("tiktok"); }
    void onGDPRClick() override { calls.push_back("gdpr"); }
    void onShopClick() override { calls.push_back("shop"); }
    void onClaimClick() override { calls.push_back("claim"); }
    void onClaimMultiplierClick() override { calls.push_back("multiplier"); }
    void onRestartLevelButtonClick() override { calls.push_back("restart"); }
    void onContinueLevelButtonClick() override { calls.push_back("continue"); }
    void onGdprAcceptClick() override { calls.push_back("accept"); }
    void onTermsClick() override { calls.push_back("terms"); }
    void onPrivacyClick() override { calls.push_back("privacy"); }
    void onRateButtonClick() override { calls.push_back("rate"); }
    void onRateLaterButtonClick() override { calls.push_back("later"); }
};

using Calls = std::vector<std::string>;

// Runs the views over the common scene with a recorder in place of the handlers. Views stay the
// same objects when closed and opened again, which lets tests keep the script pointer that open()
// returns.
class ViewScripts : public ViewsScene {
protected:
    // Shared by all views that a test opens; the views manager gets it as the callback on every
    // open().
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    // Opens a view at once and lets its open animation finish.
    template <class T>
    T* open(const std::string& name, std::shared_ptr<G::Views::UIViewData> data) {
        // Null when the view is missing or its script is of another class, so a wrong template
        // shows up in the caller.
        auto* v = dynamic_cast<T*>(views->openView(name, std::move(data), recorder));
        seconds(0.4);
        return v;
    }
    // Reads the number from the first text found under each panel. The fifth panel is left out
    // because the script does not number or colour it.
    std::vector<std::string> panelNumbers(const HomeViewScript& home) const {
        std::vector<std::string> out;
        for (Engine::Node* p : {home.level1Panel, home.level2Panel, home.level3Panel, home.level4Panel})
            out.push_back(p->getComponentInChildren<Engine::UiText>()->text());
        return out;
    }
    // The panel needs an image of its own, as the result of the lookup is used unchecked.
    static Engine::Color32 colour(Engine::Node* panel) {
        return panel->getComponent<Engine::UiImage>()->color;
    }
};

TEST_F(ViewScripts, TheLevelMapShowsTheGroupOfFiveAndColoursThePlacesPassedCurrentAndAhead) {
    auto* home = open<HomeViewScript>("home_view", std::make_shared<HomeViewData>(&model));
    ASSERT_NE(home, nullptr);
    const Engine::Color32 P = home->prevColor, C = home->currentColor, N = home->nextColor;
    EXPECT_EQ(P, (Engine::Color32{6, 241, 13, 255}));
    EXPECT_EQ(C, (Engine::Color32{6, 160, 241, 255}));
    EXPECT_EQ(N, (Engine::Color32{180, 180, 180, 255}));
    // Taken before the refreshes below, so that it is the look the template gave and can be
    // compared after each of them.
    const Engine::Color32 fifth = colour(home->level5Panel);
    struct Case {
        // Groups start at (level - 1) / 5 * 5 + 1. Level 7 gives 6, so 6 is passed and 7 is
        // current; level 10 is the fifth place of the same group, so all four numbered places are
        // passed. The largest int gives 2147483646 and its next numbers run past the 32-bit range,
        // so they must be computed in a wider type.
        int level;
        std::vector<std::string> numbers;
        std::vector<Engine::Color32> colours;
    };
    for (const Case& c :
         {Case{1, {"1", "2", "3", "4"}, {C, N, N, N}}, Case{7, {"6", "7", "8", "9"}, {P, C, N, N}},
          Case{10, {"6", "7", "8", "9"}, {P, P, P, P}}, Case{15, {"11", "12", "13", "14"}, {P, P, P, P}},
          Case{19, {"16", "17", "18", "19"}, {P, P, P, C}}, Case{21, {"21", "22", "23", "24"}, {C, N, N, N}},
          Case{2147483647, {"2147483646", "2147483647", "2147483648", "2147483649"}, {P, C, N, N}}}) {
        SCOPED_TRACE(c.level);
        model.gameSettings.levelDisplay = c.level;
        // Refreshes the open view with new data, the same route that a new opening takes, without
        // waiting for an animation in every case.
        home->refreshPresentation(std::make_shared<HomeViewData>(&model), recorder);
        EXPECT_EQ(panelNumbers(*home), c.numbers);
        EXPECT_EQ(colour(home->level1Panel), c.colours[0]);
        EXPECT_EQ(colour(home->level2Panel), c.colours[1]);
        EXPECT_EQ(colour(home->level3Panel), c.colours[2]);
        EXPECT_EQ(colour(home->level4Panel), c.colours[3]);
        EXPECT_EQ(colour(home->level5Panel), fifth) << "the fifth place keeps the template's look";
    }
}

TEST_F(ViewScripts, HomeShowsThePromptAndTheHapticsCheckMarkOfTheSetting) {
    model.gameSettings.vibrate = false;
    auto* home = open<HomeViewScript>("home_view", std::make_shared<HomeViewData>(&model));
    EXPECT_EQ(home->holdToPlayText->text(), "HOLD\nTO PLAY");
    EXPECT_FALSE(home->settingVibrateImage->shown());
    // The mark was hidden for the setting that was off, so a refresh has to be able to show it
    // again and not only hide it.
    model.gameSettings.vibrate = true;
    home->refreshPresentation(std::make_shared<HomeViewData>(&model), recorder);
    EXPECT_TRUE(home->settingVibrateImage->shown());
}

TEST_F(ViewScripts, TheSettingsButtonTogglesThePanelWithALightTapEachTime) {
    auto* home = open<HomeViewScript>("home_view", std::make_shared<HomeViewData>(&model));
    ASSERT_TRUE(tap("home_view", "onSettingsClick"));
    EXPECT_TRUE(home->settingsOpen);
    EXPECT_TRUE(home->settingsAnimator->getBool("open"));
    // The switch lies in the sliding panel and cannot be pressed until the panel has finished
    // opening.
    seconds(0.3);
    ASSERT_TRUE(tap("home_view", "onVibrateClick")) << "the switch is reachable once the panel is open";
    ASSERT_TRUE(tap("home_view", "onSettingsClick"));
    EXPECT_FALSE(home->settingsOpen);
    EXPECT_FALSE(home->settingsAnimator->getBool("open"));
    // Two presses on the settings button and one on the switch. No hook is set here, so the switch
    // leaves haptics on and taps as well.
    EXPECT_EQ(haptics.lightCount(), 3u);
    EXPECT_EQ(recorder->calls, (Calls{"vibrate"})) << "the settings button itself reports nothing";

    // Closing and re-opening the view keeps the panel as the player left it.
    ASSERT_TRUE(tap("home_view", "onSettingsClick"));
    views->closeView("home_view", 0.4f);
    // Longer than the 0.4 s of the closing animation, so the view is fully closed before it is
    // opened again.
    seconds(0.5);
    views->openView("home_view", std::make_shared<HomeViewData>(&model), recorder);
    EXPECT_TRUE(home->settingsOpen);
}

TEST_F(ViewScripts, TheHapticsSwitchReportsBeforeItsTapSoTheTapSeesTheNewSetting) {
    // Starts with haptics off, the case where the order shows: if the tap came before the report,
    // the first press would be silent.
    G::Vibrations::VibrationsManager::setVibrations(false);
    recorder->vibrate = [](G::Views::UIView*) {
        G::Vibrations::VibrationsManager::setVibrations(!G::Vibrations::VibrationsManager::vibrations());
    };
    auto* home = open<HomeViewScript>("home_view", std::make_shared<HomeViewData>(&model));
    home->onVibrateClick();  // turns haptics on: this press already taps
    EXPECT_EQ(haptics.lightCount(), 1u);
    home->onVibrateClick();  // turns them off: no tap
    EXPECT_EQ(haptics.lightCount(), 1u);
}

TEST_F(ViewScripts, HomeButtonsReportThenTapAndAPressElsewhereStartsPlayWithoutATap) {
    auto* home = open<HomeViewScript>("home_view", std::make_shared<HomeViewData>(&model));
    ASSERT_TRUE(tap("home_view", "onSettingsClick"));
    seconds(0.3);
    // These four buttons follow one rule, a report and then a light tap. With the settings press
    // before them that makes five taps.
    for (const char* op : {"onGDPRClick", "onInstagramClick", "onTikTokClick", "onShopClick"})
        ASSERT_TRUE(tap("home_view", op)) << op;
    EXPECT_EQ(recorder->calls, (Calls{"gdpr", "instagram", "tiktok", "shop"}));
    EXPECT_EQ(haptics.lightCount(), 5u);
    EXPECT_FALSE(home->shopButtonNotification->activeSelf()) << "the first shop tap hides the badge";
    // A refresh sets the view up anew, which must not bring the badge back.
    home->refreshPresentation(std::make_shared<HomeViewData>(&model), recorder);
    EXPECT_FALSE(home->shopButtonNotification->activeSelf()) << "and it stays hidden in this scene";

    // The view reports every press on its area; refusing a second start is left to the handler.
    tapArea("home_view");
    tapArea("home_view");
    EXPECT_EQ(recorder->calls, (Calls{"gdpr", "instagram", "tiktok", "shop", "play", "play"}));
    EXPECT_EQ(haptics.lightCount(), 5u);
}

TEST_F(ViewScripts, TheProgressViewShowsTheLevelAndTheShareOfThePath) {
    model.gameSettings.levelDisplay = 23;
    auto* progress =
        open<LevelProgressViewScript>("level_progress_view", std::make_shared<LevelProgressViewData>(&model));
    for (float percent : {0.0f, 37.5f, 100.0f}) {
        model.player.distanceTravelledPercentage = percent;
        // The progress view reports nothing, so it accepts a missing callback.
        progress->refreshPresentation(std::make_shared<LevelProgressViewData>(&model), nullptr);
        // The slider runs from 0 to 1, so 37.5 percent becomes 0.375.
        EXPECT_FLOAT_EQ(progress->progressSlider->value(), percent / 100.0f);
    }
    EXPECT_EQ(progress->levelTextLeft->text(), "23");
    // The bar is drawn by stretching the fill to this anchor, so the anchor shows that the value
    // also reached the picture.
    EXPECT_FLOAT_EQ(progress->progressSlider->fillRect()->anchorMax.x, 1.0f) << "a full bar at 100";
}

TEST_F(ViewScripts, AFingerTeachesTheDragOnTheFirstLevelUntilTheFirstDrag) {
    model.gameSettings.levelDisplay = 1;
    auto* progress =
        open<LevelProgressViewScript>("level_progress_view", std::make_shared<LevelProgressViewData>(&model));
    auto* hint = progress->node()->getComponentInChildren<DragHintScript>();
    ASSERT_NE(hint, nullptr);
    Engine::Node* hand = hint->hand->node();
    // As the runners do: the fed finger events become each step's touches.
    const auto play = [this](double s) {
        // Adding 0.5 rounds to the nearest step: 0.4 s at 60 steps is 24.5 and gives 24 steps,
        // even if the product falls slightly short of 24.
        for (int i = 0; i < static_cast<int>(s * Engine::Time::STEPS_PER_SECOND + 0.5); ++i) {
            Engine::Input::beginFrame();
            frames(1);
        }
    };
    play(0.1);
    // The level is the first one, but its state is not yet LevelPlaying.
    EXPECT_FALSE(hand->activeInHierarchy()) << "not before play starts";

    model.levelState = Skyling::Model::LevelState::LevelPlaying;
    play(0.4);
    ASSERT_TRUE(hand->activeInHierarchy());
    // Read while the hand is showing, so that a later difference can only be its own movement.
    const float before = hint->hand->anchoredPosition.x;
    play(0.2);
    EXPECT_NE(hint->hand->anchoredPosition.x, before) << "it sweeps";

    // A press that does not move is no drag; one that moves sideways is.
    Engine::Input::fingerDown(0, 540, 600);
    play(0.2);
    EXPECT_TRUE(hand->activeInHierarchy());
    // 100 to the right at the same height, which makes it a sideways drag. The hint goes while the
    // finger is still down.
    Engine::Input::fingerMove(0, 640, 600);
    play(0.1);
    EXPECT_FALSE(hand->activeInHierarchy());
    Engine::Input::fingerUp(0, 640, 600);
    play(0.1);
    EXPECT_FALSE(hand->activeInHierarchy()) << "gone for good";

    model.gameSettings.levelDisplay = 2;
    // The first view's hint is already finished and would stay hidden at any level, so the rule
    // for later levels needs a fresh instance.
    auto* later = Engine::instantiate(templateRef("level_progress_view"), progress->node()->parent());
    // This instance was not opened by the views manager, so it has to be given its data by hand.
    later->getComponent<LevelProgressViewScript>()->refreshPresentation(
        std::make_shared<LevelProgressViewData>(&model), nullptr);
    play(0.1);
    EXPECT_FALSE(later->getComponentInChildren<DragHintScript>()->hand->node()->activeInHierarchy())
        << "no hint after the first level";
    // Input is global; this drops what the test fed so that the next one starts without it.
    Engine::Input::reset();
}

TEST_F(ViewScripts, TheScoreCountPulsesThenCountsUpWithMediumTapsEverySixHundredthsOfASecond) {
    model.gameSettings.score = 40;
    auto* score = open<ScoreViewScript>("score_view", std::make_shared<ScoreViewData>(&model));
    EXPECT_EQ(score->scoreText->text(), "40");
    auto* pulse = score->scoreAnimator;

    // Waits 0.7 s and then counts from 40 to 76 over 1.2 s. The starting value is read during this
    // call, which is why the model may already hold the new total on the next line.
    score->startScoreAnimationDelayed(0.7f, 1.2f, 36);
    model.gameSettings.score += 36;  // as the handlers do, right after
    std::vector<int> shown, tapFrames;
    for (int frame = 1; frame <= 150; ++frame) {
        // Comparing the count around one step tells in which frame a tap came.
        const size_t before = haptics.mediumCount();
        runtime->step();
        if (haptics.mediumCount() > before) tapFrames.push_back(frame);
        shown.push_back(std::stoi(score->scoreText->text()));
        // 0.7 s is 42 frames, so frame 41 is the last one in which nothing may have happened.
        if (frame == 41) {
            EXPECT_EQ(pulse->triggerCount(), 0u);
        }
    }
    EXPECT_EQ(pulse->triggerHistory(), (std::vector<std::string>{"playScoreAnimation"}));
    ASSERT_FALSE(tapFrames.empty());
    EXPECT_EQ(tapFrames.front(), 42) << "the first tap when the count starts, 0.7 s in";
    for (size_t i = 1; i < tapFrames.size(); ++i)
        EXPECT_EQ(tapFrames[i] - tapFrames[i - 1], 4) << "0.06 s rounded up to whole frames";
    // 1.2 s is 72 frames, so the count ends by frame 114. With a tap every 4 frames the last one
    // cannot lie more than 4 frames before that.
    EXPECT_LE(tapFrames.back(), 42 + 72) << "no taps after the 1.2 s count";
    EXPECT_GE(tapFrames.back(), 42 + 72 - 4);
    // Index 40 holds frame 41, the last one before the count; the old score shows although the
    // model already holds 76.
    EXPECT_EQ(shown[40], 40);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 76);
    // The finished count lets go of its animation, so an empty field means that no count is
    // running.
    EXPECT_FALSE(score->scoreValueLerpAnimation);
}

TEST_F(ViewScripts, AZeroCountStillPulsesAndTapsOnceAndASecondCountJumpsToItsOwnStart) {
    model.gameSettings.score = 500;
    auto* score = open<ScoreViewScript>("score_view", std::make_shared<ScoreViewData>(&model));
    // An amount of zero is counted like any other but has no distance to cover, so it gives the
    // pulse and a single tap.
    score->startScoreAnimationDelayed(0.0f, 1.2f, 0);
    frames(1);
    EXPECT_EQ(haptics.mediumCount(), 1u);
    EXPECT_EQ(score->scoreAnimator->triggerCount(), 1u);
    seconds(1.3);
    EXPECT_EQ(score->scoreText->text(), "500");

    // Reads 500 now and heads for 600, whatever happens to the model afterwards.
    score->startScoreAnimationDelayed(0.0f, 1.2f, 100);
    model.gameSettings.score = 900;  // something else changed the total meanwhile
    seconds(0.3);
    // Replaces the running count. It reads 900 at this call, so the text leaves the first count's
    // range and continues from 900.
    score->startScoreAnimationDelayed(0.0f, 1.2f, 10);
    frames(2);  // the count starts after this frame's updates and shows from the next
    EXPECT_EQ(score->scoreText->text(), "900") << "the second count starts from the score read at its call";
}

TEST_F(ViewScripts, ACountDoesNotStartWhenTheScoreViewIsClosedDuringItsWait) {
    auto* score = open<ScoreViewScript>("score_view", std::make_shared<ScoreViewData>(&model));
    score->startScoreAnimationDelayed(0.7f, 1.2f, 36);
    views->closeView("score_view", 0.4f);
    // Longer than the 0.7 s delay, so a count that had survived the closing would have started by
    // now.
    seconds(1.0);
    EXPECT_EQ(haptics.mediumCount(), 0u);
    EXPECT_FALSE(score->scoreValueLerpAnimation);
}

TEST_F(ViewScripts, TheCompletedViewShowsItsTextsAndTakesOneClaimPerOpening) {
    model.gameSettings.levelDisplay = 7;
    model.player.collectedGems = 12;
    model.player.levelEndMultiplier = 3;
    auto* completed = open<LevelCompletedViewScript>("level_completed_view",
                                                     std::make_shared<LevelCompletedViewData>(&model, false));
    EXPECT_EQ(completed->completedText->text(), "LEVEL 7 COMPLETED");
    EXPECT_EQ(completed->claimText->text(), "CLAIM");
    EXPECT_EQ(completed->scoreText->text(), "+36");
    ASSERT_TRUE(tap("level_completed_view", "onClaimClick"));
    // The press lands on a button that the first claim has disabled; tap() still returns true
    // because it found and pressed it, and only the recorded calls show that nothing followed.
    ASSERT_TRUE(tap("level_completed_view", "onClaimClick"));
    EXPECT_EQ(recorder->calls, (Calls{"claim"}));
    EXPECT_FALSE(completed->claimButton->interactable());
    EXPECT_EQ(haptics.lightCount(), 1u);

    model.player.collectedGems = 0;
    completed->refreshPresentation(std::make_shared<LevelCompletedViewData>(&model, false), recorder);
    // The refresh enables the button again; without that the view could be claimed only once in
    // its life, since the same object serves every opening.
    EXPECT_TRUE(completed->claimButton->interactable()) << "a new opening can be claimed again";
    EXPECT_EQ(completed->scoreText->text(), "+0");
    // Called directly on the script. It reports, but unlike a claim it leaves the claim button
    // enabled.
    completed->onClaimMultiplierClick();
    EXPECT_EQ(recorder->calls, (Calls{"claim", "multiplier"}));
    EXPECT_TRUE(completed->claimButton->interactable());
}

TEST_F(ViewScripts, TheFailedViewRoundsThePercentHalfToEven) {
    auto* failed = open<LevelFailedViewScript>("level_failed_view",
                                               std::make_shared<LevelFailedViewData>(&model, false));
    struct Case {
        // The halves are exact in a float, so they really test the tie rule: 12.5 goes down to 12
        // and 13.5 up to 14, both even, and 99.5 becomes 100. The values 57.4 and 57.6 check
        // ordinary rounding on either side of a half.
        float percent;
        const char* text;
    };
    for (const Case c :
         {Case{12.5f, "12% COMPLETED"}, Case{13.5f, "14% COMPLETED"}, Case{57.4f, "57% COMPLETED"},
          Case{57.6f, "58% COMPLETED"}, Case{0.0f, "0% COMPLETED"}, Case{99.5f, "100% COMPLETED"},
          Case{100.0f, "100% COMPLETED"}}) {
        model.player.distanceTravelledPercentage = c.percent;
        failed->refreshPresentation(std::make_shared<LevelFailedViewData>(&model, false), recorder);
        EXPECT_EQ(failed->percentText->text(), c.text) << c.percent;
    }
    EXPECT_EQ(failed->restartText->text(), "RETRY");
    ASSERT_TRUE(tap("level_failed_view", "onRestart"));
    failed->onContinue();
    EXPECT_EQ(recorder->calls, (Calls{"restart"})) << "continue reports nothing";
    EXPECT_EQ(haptics.lightCount(), 1u);
}

TEST_F(ViewScripts, ConsentConfirmsOnlyWhileTickedAndStartsUntickedAtEveryOpening) {
    auto* gdpr = open<GdprViewScript>("gdpr_view", std::make_shared<GdprViewData>());
    EXPECT_EQ(gdpr->titleText->text(), "Skyling GDPR");
    EXPECT_NE(gdpr->bodyText->text().find("By using Skyling you agree"), std::string::npos);
    EXPECT_EQ(gdpr->acceptButtonText->text(), "I ACCEPT");
    EXPECT_EQ(gdpr->okButtonText->text(), "OK");
    EXPECT_EQ(gdpr->termsText->text(), "Terms of Use");
    EXPECT_EQ(gdpr->privacyText->text(), "Privacy Policy");
    EXPECT_FALSE(gdpr->checkMarkImage->shown());
    EXPECT_FALSE(gdpr->okButton->interactable());

    // The press on the disabled button is found and made, but nothing is reported.
    ASSERT_TRUE(tap("gdpr_view", "onOkButtonClick"));
    // Goes past the button's disabled state, so the script must check the tick itself.
    gdpr->onOkButtonClick();  // however it arrives
    EXPECT_TRUE(recorder->calls.empty()) << "confirm is disabled until ticked";

    ASSERT_TRUE(tap("gdpr_view", "onAcceptButtonClick"));
    EXPECT_TRUE(gdpr->checkMarkImage->shown());
    // A second press removes the tick and must disable the confirm button again with it.
    ASSERT_TRUE(tap("gdpr_view", "onAcceptButtonClick"));
    EXPECT_FALSE(gdpr->checkMarkImage->shown());
    EXPECT_FALSE(gdpr->okButton->interactable());
    // Ticks the box once more, so that the links can be shown to leave it alone and the confirm
    // press below is accepted.
    ASSERT_TRUE(tap("gdpr_view", "onAcceptButtonClick"));
    ASSERT_TRUE(tap("gdpr_view", "onTermsClick"));
    ASSERT_TRUE(tap("gdpr_view", "onPrivacyClick"));
    EXPECT_TRUE(gdpr->checkMarkImage->shown()) << "the links leave the box as it is";
    EXPECT_TRUE(gdpr->okButton->interactable());
    ASSERT_TRUE(tap("gdpr_view", "onOkButtonClick"));
    EXPECT_EQ(recorder->calls, (Calls{"terms", "privacy", "accept"}));
    EXPECT_EQ(haptics.lightCount(), 0u) << "the consent view asks for no taps";

    views->closeView("gdpr_view", 0.4f);
    seconds(0.5);
    // The tick was set when the view closed. Opening the same object again must clear it, so that
    // consent is given anew each time.
    views->openView("gdpr_view", std::make_shared<GdprViewData>(), recorder, 900);
    EXPECT_FALSE(gdpr->checkMarkImage->shown());
    EXPECT_FALSE(gdpr->okButton->interactable());
}

TEST_F(ViewScripts, TheRatingViewAsksAndReportsEitherAnswerWithALightTap) {
    auto* rate = open<RateViewScript>("rate_view", std::make_shared<RateViewData>(&model));
    EXPECT_EQ(rate->titleText->text(), "Do you like the game? Please rate us!");
    EXPECT_EQ(rate->rateButtonText->text(), "RATE");
    EXPECT_EQ(rate->laterButtonText->text(), "LATER");
    // Neither answer disables the view, so both can be pressed in one opening; closing it is the
    // handler's part.
    ASSERT_TRUE(tap("rate_view", "onRateButtonClick"));
    ASSERT_TRUE(tap("rate_view", "onLaterButtonClick"));
    EXPECT_EQ(recorder->calls, (Calls{"rate", "later"}));
    EXPECT_EQ(haptics.lightCount(), 2u);
}

TEST_F(ViewScripts, TextsFollowTheLanguage) {
    Skyling::I18N::LanguageManager::resetForTests();
    // Set before the views open, because they take their texts when they are filled.
    Skyling::I18N::LanguageManager::setLanguageOverride("de");
    model.gameSettings.levelDisplay = 7;
    auto* home = open<HomeViewScript>("home_view", std::make_shared<HomeViewData>(&model));
    auto* completed = open<LevelCompletedViewScript>("level_completed_view",
                                                     std::make_shared<LevelCompletedViewData>(&model, false));
    EXPECT_EQ(home->holdToPlayText->text(), "HALTEN, UM ZU SPIELEN");
    EXPECT_EQ(completed->completedText->text(), "LEVEL 7 ABGESCHLOSSEN");
    Skyling::I18N::LanguageManager::resetForTests();
    Skyling::I18N::LanguageManager::setLanguageOverride("zh");
    // Changing the language does not by itself go through the view; this refresh makes it read its
    // texts again.
    completed->refreshPresentation(std::make_shared<LevelCompletedViewData>(&model, false), recorder);
    EXPECT_EQ(completed->completedText->text(), "级别7已完成");
}

using ViewScriptsDeathTest = ViewScripts;

// The suite's name ends in DeathTest so that the test library runs it before the others, while the
// alias keeps the same fixture.
TEST_F(ViewScriptsDeathTest, DataOrACallbackOfTheWrongClassIsAProgrammingError) {
    // This style starts the test program afresh for each death check instead of only forking it,
    // which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* home = open<HomeViewScript>("home_view", std::make_shared<HomeViewData>(&model));
    // Score data is valid view data, so it compiles here; only the check at run time can tell that
    // it is not home data.
    EXPECT_DEATH(home->refreshPresentation(std::make_shared<ScoreViewData>(&model), recorder), "wrong class");
    // A view callback that lacks the home interface: it passes as the general type and must be
    // caught when the view asks for its own.
    struct NotAHomeCallback : UIViewCallback {};
    EXPECT_DEATH(home->refreshPresentation(std::make_shared<HomeViewData>(&model),
                                           std::make_shared<NotAHomeCallback>()),
                 "wrong class");
}

}  // namespace
}  // namespace ViewsTesting
