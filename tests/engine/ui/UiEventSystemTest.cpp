/*
 * Drives pointer input through a small scene of two canvases and checks who gets it: a button, the
 * view behind it, or nobody. SetUp builds the scene afresh for each test, and the tests then send
 * presses, moves and releases straight to the event system or through Input. Results are read from
 * the calls the recording views collected and from the pressed state of the buttons. Calls add up
 * from tap to tap, so a test clears them before a phase that compares the whole list.
 */
#include "engine/ui/UiEventSystem.h"

#include "UiTestScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOpenAnimation.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

// Screen points (1080 x 1920, reference scale 1) of the fixture's elements.
constexpr glm::vec2 PLAY{540, 360};
constexpr glm::vec2 LOCKED{540, 660};
constexpr glm::vec2 GONE{540, 960};
constexpr glm::vec2 EMPTY{200, 1300};
constexpr glm::vec2 BADGE{540, 1760};
constexpr glm::vec2 FADED{900, 1300};

// A full-screen home view with buttons, under a score view at the top with
// a badge image, on the views layer.
class UiEventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, and the unknown-operation test reads its last
        // line, so a line left by an earlier test must not be there to satisfy it.
        Log::clearForTests();
        ui.begin();
        home = ui.canvas("home_view", 1);
        homeView = home->addComponent<RecordingView>();
        play = button(home, "playButton", PLAY, "onShopClick");
        locked = button(home, "lockedButton", LOCKED, "onLocked");
        locked->setInteractable(false);
        gone = button(home, "goneButton", GONE, "onGone");
        gone->node()->setActive(false);

        score = ui.canvas("score_view", 800);
        // The score view's own area is only its badge at the top.
        Node* badge = ui.box(score, "badge", BADGE - glm::vec2(540, 960), {400, 150});
        badge->addComponent<UiImage>();
        scoreView = badge->addComponent<RecordingView>();
        Node* faded = ui.box(score, "faded", FADED - glm::vec2(540, 960), {100, 100});
        faded->addComponent<UiImage>()->setShown(false);
        ui.end();
    }

    UiButton* button(Node* parent, const std::string& name, glm::vec2 at, const std::string& operation) {
        // Boxes are placed from the canvas centre, screen points from the bottom left corner: PLAY
        // {540, 360} becomes {0, -600}, and the 300 x 120 button covers x 390 to 690 and y 300 to
        // 420.
        Node* n = ui.box(parent, name, at - glm::vec2(540, 960), {300, 120});
        n->addComponent<UiImage>();
        auto* b = n->addComponent<UiButton>();
        b->operation = operation;
        return b;
    }

    void tap(glm::vec2 at, int finger = 0) {
        // Pressing takes the scene, releasing only the finger and the point, so what was pressed
        // has to be remembered between the two calls.
        events.pointerDown(ui.scene, finger, at);
        events.pointerUp(finger, at);
    }

    UiTestScene ui;
    UiEventSystem events;
    Node* home = nullptr;
    Node* score = nullptr;
    RecordingView* homeView = nullptr;
    RecordingView* scoreView = nullptr;
    UiButton* play = nullptr;
    UiButton* locked = nullptr;
    UiButton* gone = nullptr;
};

TEST_F(UiEventSystemTest, AButtonTakesThePressAndClicksOnReleaseInside) {
    events.pointerDown(ui.scene, 0, PLAY);
    EXPECT_TRUE(play->pressed());
    EXPECT_TRUE(homeView->calls.empty()) << "nothing happens before the finger is lifted";
    events.pointerUp(0, PLAY + glm::vec2(100, 0));
    EXPECT_FALSE(play->pressed());
    EXPECT_EQ(homeView->calls, Calls{"onShopClick"}) << "no pointer-down reaches the view through a button";

    // Lifted outside: no click; the pressed look follows the finger.
    homeView->calls.clear();
    events.pointerDown(ui.scene, 0, PLAY);
    events.pointerMove(0, EMPTY);
    EXPECT_FALSE(play->pressed());
    events.pointerUp(0, EMPTY);
    EXPECT_TRUE(homeView->calls.empty());
    events.pointerDown(ui.scene, 0, PLAY);
    // Leaving the button does not end the press: the finger comes back without a new pointer-down
    // and the release still clicks.
    events.pointerMove(0, EMPTY);
    events.pointerMove(0, PLAY);
    EXPECT_TRUE(play->pressed());
    events.pointerUp(0, PLAY);
    EXPECT_EQ(homeView->calls, Calls{"onShopClick"});
}

TEST_F(UiEventSystemTest, APressNoButtonTakesReachesTheViewAreaAtOnce) {
    events.pointerDown(ui.scene, 0, EMPTY);
    EXPECT_EQ(homeView->calls, Calls{"pointerDown"});
    events.pointerUp(0, EMPTY);
    EXPECT_EQ(homeView->calls, Calls{"pointerDown"});
}

TEST_F(UiEventSystemTest, ANonInteractableButtonTakesThePressAndDoesNothing) {
    tap(LOCKED);
    EXPECT_FALSE(locked->pressed());
    EXPECT_TRUE(homeView->calls.empty()) << "neither a click nor a pointer-down on the view behind it";
    locked->setInteractable(true);
    tap(LOCKED);
    EXPECT_EQ(homeView->calls, Calls{"onLocked"});
    // Made non-interactable while pressed: the release does not click.
    homeView->calls.clear();
    events.pointerDown(ui.scene, 0, LOCKED);
    // The flag is read again on release, not just when the press lands.
    locked->setInteractable(false);
    events.pointerUp(0, LOCKED);
    EXPECT_TRUE(homeView->calls.empty());
}

TEST_F(UiEventSystemTest, HiddenElementsTakeNothing) {
    tap(GONE);
    EXPECT_EQ(homeView->calls, Calls{"pointerDown"}) << "an inactive button is not there";
    homeView->calls.clear();
    tap(FADED);
    EXPECT_TRUE(scoreView->calls.empty()) << "a hidden image of the score view takes nothing";
    EXPECT_EQ(homeView->calls, Calls{"pointerDown"});
    // Disabling the component differs from making it non-interactable: a non-interactable button
    // swallows the press, a disabled one leaves its image to pass it up to the view.
    play->setEnabled(false);
    homeView->calls.clear();
    tap(PLAY);
    EXPECT_EQ(homeView->calls, Calls{"pointerDown"})
        << "a disabled button is no button; its image bubbles up";
}

TEST_F(UiEventSystemTest, TheTopmostCanvasUnderTheFingerWins) {
    tap(BADGE);
    EXPECT_EQ(scoreView->calls, Calls{"pointerDown"}) << "order 800 is above order 1";
    EXPECT_TRUE(homeView->calls.empty());

    scoreView->calls.clear();
    // Both canvases cover BADGE, so raising home from 1 to 900, past the score view's 800, is
    // enough to turn the result around on the next tap.
    home->getComponent<Canvas>()->sortingOrder = 900;
    tap(BADGE);
    EXPECT_EQ(homeView->calls, Calls{"pointerDown"});
    EXPECT_TRUE(scoreView->calls.empty());

    // The sorting layer comes before the order.
    homeView->calls.clear();
    // Home keeps order 900 against 800 and still loses, because its layer is now below the one the
    // score view stayed on.
    home->getComponent<Canvas>()->setSortingLayerName("Default");
    tap(BADGE);
    EXPECT_EQ(scoreView->calls, Calls{"pointerDown"});
    EXPECT_TRUE(homeView->calls.empty());
}

TEST_F(UiEventSystemTest, AClosingViewTakesNothingAndLetsPressesThrough) {
    ui.begin();
    auto* animator = score->addComponent<Animator>();
    score->addComponent<UiOpenAnimation>();
    ui.end();
    animator->setBool("Open", true);
    ui.frames(30);  // fully open
    tap(BADGE);
    EXPECT_EQ(scoreView->calls, Calls{"pointerDown"});
    scoreView->calls.clear();
    animator->setBool("Open", false);
    // No frame runs between clearing Open and this tap, so the view has to refuse presses as soon
    // as it starts to close, not when the animation has ended.
    tap(BADGE);
    EXPECT_TRUE(scoreView->calls.empty());
    EXPECT_EQ(homeView->calls, Calls{"pointerDown"});
}

TEST_F(UiEventSystemTest, OperationsWithArgumentsAndUnknownOperations) {
    play->operation = "onPage1ShopItemClick";
    play->argument = 3;
    tap(PLAY);
    EXPECT_EQ(homeView->calls, Calls{"onPage1ShopItemClick(3)"});
    play->argument = 0;
    tap(PLAY);
    EXPECT_EQ(homeView->calls.back(), "onPage1ShopItemClick(0)") << "0 is an argument like any other";

    // From here the view knows a single operation, so the next tap names one it must refuse.
    homeView->known = {"onShopClick"};
    play->operation = "onMissing";
    play->argument = UiButton::NO_ARGUMENT;
    tap(PLAY);
    EXPECT_EQ(homeView->calls.size(), 2u);
    ASSERT_FALSE(Log::lines().empty());
    const std::string& line = Log::lines().back();
    EXPECT_NE(line.find("home_view/playButton"), std::string::npos) << line;
    EXPECT_NE(line.find("\"onMissing\""), std::string::npos) << line;
}

// The routing reads Engine::Input once a step, as the runtime drives it.
TEST_F(UiEventSystemTest, TouchesFromInputAreRoutedOnceAStep) {
    Input::fingerDown(7, PLAY.x, PLAY.y);
    // beginFrame has to come before update: it turns the finger events received so far into the
    // touches that update reads for this step.
    Input::beginFrame();
    events.update(ui.scene);
    EXPECT_TRUE(play->pressed());
    Input::beginFrame();  // stationary
    events.update(ui.scene);
    EXPECT_TRUE(homeView->calls.empty());
    Input::fingerUp(7, PLAY.x, PLAY.y);
    Input::beginFrame();
    events.update(ui.scene);
    EXPECT_EQ(homeView->calls, Calls{"onShopClick"});

    // Down and up between two steps still press, then click a step later.
    homeView->calls.clear();
    // Both events arrive before one beginFrame. The first step delivers just the press and the
    // release is held over to the next, so a quick tap is not lost.
    Input::fingerDown(8, PLAY.x, PLAY.y);
    Input::fingerUp(8, PLAY.x, PLAY.y);
    Input::beginFrame();
    events.update(ui.scene);
    EXPECT_TRUE(homeView->calls.empty());
    Input::beginFrame();
    events.update(ui.scene);
    EXPECT_EQ(homeView->calls, Calls{"onShopClick"});
}

TEST_F(UiEventSystemTest, RaycastReportsWhatAPressWouldReach) {
    UiEventSystem::Hit hit = events.raycast(ui.scene, PLAY);
    EXPECT_EQ(hit.button, play);
    EXPECT_EQ(hit.canvas, home->getComponent<Canvas>());
    hit = events.raycast(ui.scene, EMPTY);
    EXPECT_EQ(hit.button, nullptr);
    EXPECT_EQ(hit.areaComponent, homeView);
    home->setActive(false);
    score->setActive(false);
    hit = events.raycast(ui.scene, EMPTY);
    // With both canvases inactive nothing is left to hit, and a null node is how an empty result
    // is recognised.
    EXPECT_EQ(hit.node, nullptr);
}

}  // namespace
