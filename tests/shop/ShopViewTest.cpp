/*
 * Puts the shop view through its paces in a scene from the fixture: each test sets up the game
 * settings, presents them with open(), acts on the widgets and reads back tiles, buttons, tabs and
 * the 3D preview. Taps travel from the view to RecordingShop, which logs the call and changes the
 * same model the view was given, so one tap can be checked both in the call list and on screen.
 * Settings have to be in place before open(). Whatever takes time, such as the lottery, the
 * turning platform or the removal of nodes, needs frames() before it is checked.
 */
#include "engine/animation/Animator.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElementLayout.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"
#include "game/core/GameConstants.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/views/shop/ShopPlatformScript.h"
#include "game/views/shop/ShopViewCallback.h"
#include "game/views/shop/ShopViewData.h"
#include "game/views/shop/ShopViewScript.h"
#include "tests/shop/ShopSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Skyling::Views::ShopView::ShopItemState;
using Skyling::Views::ShopView::ShopPlatformScript;
using Skyling::Views::ShopView::ShopViewData;
using Skyling::Views::ShopView::ShopViewScript;

// Stands in for the shop handler: records the calls and changes the settings
// as the handler does.
struct RecordingShop : Skyling::Views::ShopView::ShopViewCallback, GameFramework::Views::UIViewCallback {
    // Borrowed from the fixture and set in SetUp(); the two item callbacks below use it without a
    // null check, so it must be set before a tile or the buy button is used.
    Skyling::Model::GameModel* model = nullptr;
    std::vector<std::string> calls;
    void onCloseClick() override { calls.push_back("close"); }
    void onPage1ShopItemClick(int32_t item) override {
        calls.push_back("select " + std::to_string(item));
        model->gameSettings.currentItem = item;
    }
    // Adds the item without looking for a duplicate or checking the score, so the view alone
    // decides whether a purchase may happen.
    void onPage1ShopItemBuy(int32_t item) override {
        calls.push_back("buy " + std::to_string(item));
        model->gameSettings.ownedItems.push_back(item);
        model->gameSettings.currentItem = item;
        model->gameSettings.score -= GameConstants::SHOP_ITEM_COST;
    }
    void onGetCoinsButtonClick() override { calls.push_back("getCoins"); }
};

class ShopView : public ShopSceneFixture {
protected:
    // The view is only instantiated here, not presented: a test first changes the model and then
    // calls open(). The base set-up comes first because the steps after it use the fixture's
    // camera and templates.
    void SetUp() override {
        ShopSceneFixture::SetUp();
        shop->model = &model;
        Engine::Node* viewNode = Engine::instantiate(templateRef("shop_view"), uiCamera->node());
        view = viewNode->getComponent<ShopViewScript>();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use the
        // view without checking it again.
        ASSERT_NE(view, nullptr);
    }

    // Every call wraps the same model in new view data and presents it to the same view. Calling
    // it again is therefore how a test reopens the shop or shows changed settings.
    void open(bool rewardedVideoAvailable = false) {
        view->refreshPresentation(
            std::make_shared<ShopViewData>(&model, rewardedVideoAvailable, factory, uiCamera), shop);
    }

    // Takes a snapshot of all nine tiles, so that one comparison also catches a change in a tile
    // the test did not mean to touch.
    std::vector<ShopItemState> states() const {
        std::vector<ShopItemState> out;
        for (int i = 0; i < 9; ++i) out.push_back(view->itemState(i));
        return out;
    }
    // Relies on the tiles being the first children of page 1 in item order: child index and item
    // number are the same, 0 to 8.
    Engine::Node* tile(int i) const { return view->page1->child(static_cast<size_t>(i)); }
    Engine::UiButton* tileButton(int i) const { return tile(i)->getComponent<Engine::UiButton>(); }
    // Parts are found by position in the tile: 0 is the picture, 1 the border whose colour shows
    // the state, 2 the lock. Reordering a tile's children in the template breaks these checks.
    Engine::UiImage* tilePart(int i, size_t part) const {
        return tile(i)->child(part)->getComponent<Engine::UiImage>();
    }
    // A borrowed pointer that can be null, so tests assert it before use. Character names count
    // from one while items count from zero: item 5 is shown as "Char6".
    Engine::Node* shownCharacter() const { return view->currentItemInstance.get(); }
    Engine::UiImage* highlight(int i) const {
        return tile(i)->find("Highlight")->getComponent<Engine::UiImage>();
    }

    std::shared_ptr<RecordingShop> shop = std::make_shared<RecordingShop>();
    ShopViewScript* view = nullptr;
};

TEST_F(ShopView, AFreshGameShowsTheFirstCharacterSelectedTheOthersLockedAndBuyDisabled) {
    open();
    std::vector<ShopItemState> expected(9, ShopItemState::Locked);
    expected[0] = ShopItemState::Selected;
    EXPECT_EQ(states(), expected);

    EXPECT_TRUE(tileButton(0)->interactable());
    EXPECT_TRUE(tilePart(0, 0)->shown()) << "picture";
    EXPECT_FALSE(tilePart(0, 2)->shown()) << "lock";
    EXPECT_EQ(tilePart(0, 1)->color, GameConstants::SHOP_ITEM_SELECTED_COLOR);
    // Starts at 1 because tile 0 is the selected one, checked above with the opposite
    // expectations.
    for (int i = 1; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(tileButton(i)->interactable());
        EXPECT_FALSE(tilePart(i, 0)->shown());
        EXPECT_TRUE(tilePart(i, 2)->shown());
        EXPECT_EQ(tilePart(i, 1)->color, GameConstants::SHOP_ITEM_LOCKED_BORDER_COLOR);
    }
    // Two separate reasons: the buy button is off because of the fresh game's score, the video
    // button because open() reports no rewarded video by default.
    EXPECT_FALSE(view->page1BuyButton->interactable());
    EXPECT_FALSE(view->page1RewardedVideoButton->interactable());
    EXPECT_EQ(view->page1BuyButton->node()->getComponentInChildren<Engine::UiText>()->text(), "1000");
    EXPECT_EQ(view->page1RewardedVideoButton->node()->getComponentInChildren<Engine::UiText>()->text(),
              "+500");

    // A locked tile takes no tap.
    EXPECT_FALSE(tileButton(4)->click());
    EXPECT_TRUE(shop->calls.empty());
}

TEST_F(ShopView, OwnedCharactersShowUnselectedWithTheirPicture) {
    model.gameSettings.ownedItems = {0, 3, 8};
    model.gameSettings.currentItem = 3;
    open();
    // Starts with everything locked and then overwrites the owned items, so the six tiles left out
    // are checked as locked too.
    std::vector<ShopItemState> expected(9, ShopItemState::Locked);
    expected[0] = ShopItemState::Unselected;
    expected[3] = ShopItemState::Selected;
    expected[8] = ShopItemState::Unselected;
    EXPECT_EQ(states(), expected);
    EXPECT_TRUE(tileButton(8)->interactable());
    EXPECT_TRUE(tilePart(8, 0)->shown());
    EXPECT_FALSE(tilePart(8, 2)->shown());
    EXPECT_EQ(tilePart(8, 1)->color, GameConstants::SHOP_ITEM_UNSELECTED_COLOR);
}

// The score must be strictly above the price: 1000 coins leave the button off, 1001 turn it on.
// With all nine characters owned even 999999 coins do not help, while eight owned leave item 8 to
// buy.
TEST_F(ShopView, BuyNeedsMoreThanThePriceAndACharacterLeft) {
    struct Case {
        int score;
        std::vector<int32_t> owned;
        bool enabled;
    };
    const std::vector<int32_t> all{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // One view is presented four times, and each case expects the opposite of the one before it
    // (off, on, off, on), so a button state left over from the previous opening would fail.
    for (const Case& c : {Case{1000, {0}, false}, Case{1001, {0}, true}, Case{999999, all, false},
                          Case{1001, {0, 1, 2, 3, 4, 5, 6, 7}, true}}) {
        SCOPED_TRACE(std::to_string(c.score) + " coins, " + std::to_string(c.owned.size()) + " owned");
        model.gameSettings.score = c.score;
        model.gameSettings.ownedItems = c.owned;
        open();
        EXPECT_EQ(view->page1BuyButton->interactable(), c.enabled);
    }
}

TEST_F(ShopView, TheGetCoinsButtonFollowsVideoAvailability) {
    open(true);
    EXPECT_TRUE(view->page1RewardedVideoButton->interactable());
    // The change reaches an open view without a new open(). It has to update both the button and
    // the view's data, which is why both are checked.
    view->rewardedVideoAvailabilityChanged(false);
    EXPECT_FALSE(view->page1RewardedVideoButton->interactable());
    EXPECT_FALSE(view->shopViewData->rewardedVideoAvailable);
    view->rewardedVideoAvailabilityChanged(true);
    EXPECT_TRUE(view->page1RewardedVideoButton->interactable());
    EXPECT_TRUE(view->page1RewardedVideoButton->click());
    EXPECT_EQ(shop->calls, std::vector<std::string>{"getCoins"});
    // Page 2's buttons are left as the template has them.
    EXPECT_FALSE(view->page2BuyButton->interactable());
    EXPECT_FALSE(view->page2RewardedVideoButton->interactable());
}

TEST_F(ShopView, SelectingAnotherOwnedCharacterTellsTheHandlerAndTheSelectedOneNothing) {
    model.gameSettings.ownedItems = {0, 5};
    open();
    // The selected tile stays interactable, so click() succeeds; it is the view that drops the tap
    // before it reaches the handler.
    EXPECT_TRUE(tileButton(0)->click());
    EXPECT_TRUE(shop->calls.empty()) << "the selected tile calls nothing";

    EXPECT_TRUE(tileButton(5)->click());
    EXPECT_EQ(shop->calls, std::vector<std::string>{"select 5"});
    // There is no open() between the tap and these checks: the handler has set the current item to
    // 5 in the model, and the view must show it on both tiles by itself.
    EXPECT_EQ(view->itemState(5), ShopItemState::Selected);
    EXPECT_EQ(view->itemState(0), ShopItemState::Unselected);
    ASSERT_NE(shownCharacter(), nullptr);
    EXPECT_EQ(shownCharacter()->name(), "Char6");

    // Calling the view directly goes round the disabled button, so this tests the view's own
    // ownership check. The call list must still hold just the earlier entry.
    view->onPage1ShopItemClick(7);  // not owned: no tile could have sent it
    EXPECT_EQ(shop->calls, std::vector<std::string>{"select 5"});
}

TEST_F(ShopView, TheSelectedCharacterTurnsOnAPlatformInFrontOfTheUiCamera) {
    model.gameSettings.ownedItems = {0, 2};
    model.gameSettings.currentItem = 2;
    open();
    ShopPlatformScript* platform = view->platform();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->node()->parent(), uiCamera->node());
    EXPECT_EQ(platform->node()->localPosition(), GameConstants::SHOP_PLATFORM_POSITION);
    EXPECT_EQ(platform->node()->layer(), GameConstants::UI_LAYER);

    Engine::Node* character = shownCharacter();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->name(), "Char3");
    EXPECT_EQ(character->parent(), platform->itemParent);
    EXPECT_EQ(character->localScale(), glm::vec3(GameConstants::SHOP_PLATFORM_ITEM_SCALE));
    // Walks the whole model with an explicit stack, because setting the layer on the root alone
    // would leave the descendants on another one. The node count shows that the walk really
    // reached them.
    std::vector<const Engine::Node*> stack{character};
    int nodes = 0;
    while (!stack.empty()) {
        const Engine::Node* n = stack.back();
        stack.pop_back();
        ++nodes;
        EXPECT_EQ(n->layer(), GameConstants::UI_LAYER) << n->name();
        for (const auto& c : n->children()) stack.push_back(c.get());
    }
    EXPECT_EQ(nodes, 3) << "the model and its two descendants";

    // 70 degrees a second about the platform's own up axis.
    const glm::quat before = platform->rotatingPlatform->localRotation();
    // Thirty frames are half a second at 60 steps a second, so 70 degrees a second gives the 35
    // degrees expected below.
    frames(30);
    // Multiplying by the inverse of the earlier rotation leaves the turn made since then,
    // expressed in the platform's own frame, so a tilt of the platform does not affect the axis.
    const glm::quat turned = glm::inverse(before) * platform->rotatingPlatform->localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 35.0f, 0.5f);
    const glm::vec3 axis = glm::axis(turned);
    // The sign is dropped because the axis points up or down depending on the direction of the
    // turn.
    EXPECT_NEAR(std::fabs(axis.y), 1.0f, 1e-3f);

    // A new selection replaces the model; the platform stays.
    tileButton(0)->click();
    // The child count below is read after a step, which gives the replaced model time to leave the
    // tree.
    frames(1);
    EXPECT_EQ(view->platform(), platform);
    ASSERT_NE(shownCharacter(), nullptr);
    EXPECT_EQ(shownCharacter()->name(), "Char1");
    EXPECT_EQ(platform->itemParent->childCount(), 1u) << "the old model is gone";
}

TEST_F(ShopView, WithANotchThePreviewKeepsToItsRoomBetweenTheTabsAndTheTiles) {
    open();
    frames(30);  // opened
    Engine::Node* platform = view->platform()->node();
    const Engine::Camera* camera = uiCamera->getUICamera();
    // Reads the position anew at each call, so the same measure serves before and after the safe
    // area changes.
    const auto stageOnScreen = [&] {
        return camera->worldToScreenPoint(view->platform()->rotatingPlatform->position());
    };
    const glm::vec3 designed = stageOnScreen();

    // 120 pixels of notch above and 60 of home bar below the 1080 x 1920 screen.
    Engine::Screen::setSafeArea({0, 60, 1080, 1740});
    // The safe area covers y from 60 to 60 + 1740 = 1800, which leaves 120 of the 1920 pixels
    // above it.
    frames(2);  // the safe area is applied, then followed
    Engine::UiElementLayout room, tabs;
    ASSERT_TRUE(Engine::UiLayout::compute(*view->previewPanel->node(), room));
    ASSERT_TRUE(Engine::UiLayout::compute(*view->tab1Panel->node(), tabs));
    // In these bounds y is the lower edge and w the upper one, with y growing upwards. "Below the
    // tabs" therefore compares the room's w with the tabs' y, with one pixel of tolerance.
    const glm::vec4 roomBox = room.screenBounds(), tabBox = tabs.screenBounds();
    const glm::vec3 stage = stageOnScreen();
    EXPECT_LT(roomBox.w, tabBox.y + 1.0f) << "the room ends below the tabs";
    EXPECT_GT(stage.y, roomBox.y) << "the platform stands in the room";
    EXPECT_LT(stage.y, roomBox.w);
    EXPECT_LT(platform->localScale().x, 0.9f) << "smaller: there is less room";
    EXPECT_NE(stage.y, designed.y);

    Engine::Screen::clearSafeArea();
    frames(2);
    // Compared without a tolerance: the preview has to return to its designed values exactly, not
    // merely close to them.
    EXPECT_EQ(platform->localPosition(), GameConstants::SHOP_PLATFORM_POSITION)
        << "back where it was designed";
    EXPECT_EQ(platform->localScale(), glm::vec3(1.0f));
}

TEST_F(ShopView, ClosingDestroysThePreviewAndTheNextOpeningMakesItAgain) {
    open();
    // The platform is one direct child of the camera's node, so closing must lower this count by
    // exactly one and reopening must bring it back. A higher count at the end would mean a
    // leftover preview.
    const size_t childrenWithPreview = uiCamera->node()->childCount();
    view->onCloseClick();
    EXPECT_EQ(shop->calls, std::vector<std::string>{"close"});
    // Destruction is checked after a step, not straight after the close.
    frames(1);
    EXPECT_EQ(view->platform(), nullptr);
    EXPECT_EQ(uiCamera->node()->childCount(), childrenWithPreview - 1);
    open();
    ASSERT_NE(view->platform(), nullptr);
    EXPECT_NE(shownCharacter(), nullptr);
    EXPECT_EQ(uiCamera->node()->childCount(), childrenWithPreview);
}

// Owning items 0 to 6 leaves 7 and 8, the smallest choice that still needs a lottery, and makes
// the order of the flashes predictable.
TEST_F(ShopView, ALotteryOverTwoCharactersAlternatesFlashesTilesAndBuysWhereItStops) {
    model.gameSettings.score = 2500;
    model.gameSettings.ownedItems = {0, 1, 2, 3, 4, 5, 6};
    open();
    ASSERT_TRUE(view->page1BuyButton->click());
    EXPECT_TRUE(shop->calls.empty()) << "two left: a lottery, not a purchase";

    std::vector<int> flashed;  // the enlarged tile after each frame that changed it
    int frame = 0;
    // The limit of 400 frames turns a lottery that never ends into a failed check instead of a
    // hanging test.
    while (shop->calls.empty() && frame < 400) {
        frames(1);
        ++frame;
        for (int i = 0; i < 9; ++i) {
            const float scale = tile(i)->localScale().x;
            // A tile stays enlarged over several frames, so it is added only when it differs from
            // the last one recorded. 1.05 separates an enlarged tile from one at its normal scale
            // of 1.
            if (scale > 1.05f && (flashed.empty() || flashed.back() != i)) flashed.push_back(i);
            // The enlarged tile alone wears the lottery's glow.
            EXPECT_EQ(highlight(i)->shown(), scale > 1.05f) << "tile " << i << " at frame " << frame;
        }
    }
    // Fatal, because the checks below read the first call and would have nothing to read in an
    // empty list.
    ASSERT_EQ(shop->calls.size(), 1u);
    EXPECT_NEAR(frame, 150, 2) << "about 2.5 s after the tap";
    ASSERT_GE(flashed.size(), 4u);
    // The available items are 7 and 8, and 7 is the first of them, so the first flash must be 8.
    // From there the tiles take turns: even positions hold 8, odd ones 7.
    EXPECT_EQ(flashed.front(), 8) << "never the first available one first";
    for (size_t i = 0; i < flashed.size(); ++i) EXPECT_EQ(flashed[i], i % 2 == 0 ? 8 : 7);
    // The purchase must be the tile that flashed last, whichever of the two that is.
    EXPECT_EQ(shop->calls.front(), "buy " + std::to_string(flashed.back()));
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(tile(i)->localScale().x, 1.0f) << "tile " << i;
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(highlight(i)->shown()) << "tile " << i;
    EXPECT_EQ(view->itemState(flashed.back()), ShopItemState::Selected);
    EXPECT_EQ(shownCharacter()->name(), "Char" + std::to_string(flashed.back() + 1));
}

TEST_F(ShopView, TheLastCharacterIsBoughtAtOnceWithoutALottery) {
    model.gameSettings.score = 1500;
    model.gameSettings.ownedItems = {0, 1, 2, 3, 5, 6, 7, 8};
    open();
    ASSERT_TRUE(view->page1BuyButton->click());
    // No frames are stepped between the tap and this check, so the purchase has to happen inside
    // the click itself. Item 4 is the one missing from the owned list.
    EXPECT_EQ(shop->calls, std::vector<std::string>{"buy 4"});
    EXPECT_EQ(view->itemState(4), ShopItemState::Selected);
    EXPECT_FALSE(view->page1BuyButton->interactable()) << "nothing left to buy";
}

TEST_F(ShopView, BuyingAgainDuringALotteryRestartsItsTiming) {
    model.gameSettings.score = 5000;
    open();
    view->page1BuyButton->click();
    // Stops well inside the first lottery of about 150 frames. If that one kept its own timing, it
    // would buy some 50 frames after the second tap instead of 150.
    frames(100);
    view->page1BuyButton->click();
    int frame = 0;
    while (shop->calls.empty() && frame < 400) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(shop->calls.size(), 1u) << "one purchase for the two taps";
    EXPECT_NEAR(frame, 150, 2) << "2.5 s from the second tap";
}

TEST_F(ShopView, ALotteryStillRunningWhenTheShopClosesBuysNothing) {
    model.gameSettings.score = 5000;
    open();
    view->page1BuyButton->click();
    // Sixty frames put the close in the middle of the lottery; the 300 after it run well past the
    // frame where a surviving lottery would have bought.
    frames(60);
    view->onCloseClick();
    frames(300);
    EXPECT_EQ(shop->calls, std::vector<std::string>{"close"});
    EXPECT_EQ(view->platform(), nullptr) << "no preview comes back over the home screen";
    // The close may come while a tile is enlarged, so it has to put the scale back as well as stop
    // the timing.
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(tile(i)->localScale().x, 1.0f) << "tile " << i;
    open();
    EXPECT_EQ(model.gameSettings.ownedItems, std::vector<int32_t>{0});
}

TEST_F(ShopView, TabColoursFollowEveryPageChange) {
    open();
    const auto selected = GameConstants::SHOP_TAB_SELECTED_COLOR;
    const auto unselected = GameConstants::SHOP_TAB_UNSELECTED_COLOR;
    // Checks both panels each time, so a tab that keeps its selected colour after the page changed
    // is caught too.
    const auto expectTab = [&](int page) {
        EXPECT_EQ(view->tab1Panel->color, page == 0 ? selected : unselected);
        EXPECT_EQ(view->tab2Panel->color, page == 0 ? unselected : selected);
    };
    expectTab(0);
    // Tab taps go through the page control, which reports the change.
    ASSERT_TRUE(view->tab2Panel->getComponent<Engine::UiButton>()->click());
    // The target page is compared, as it is known as soon as the tap is handled; no frame has been
    // stepped yet.
    EXPECT_EQ(view->shopScrollSnap->targetPage(), 1);
    expectTab(1);
    ASSERT_TRUE(view->tab1Panel->getComponent<Engine::UiButton>()->click());
    expectTab(0);

    // A swipe to the left turns to page 2, one to the right back.
    frames(30);
    // Positions are fractions of the screen width: on 1080 pixels the first swipe runs from 864
    // over 432 to 324, half a screen to the left.
    const float width = static_cast<float>(Engine::Screen::width());
    view->shopScrollSnap->beginDrag({width * 0.8f, 500.0f});
    view->shopScrollSnap->dragTo({width * 0.4f, 500.0f});
    view->shopScrollSnap->endDrag({width * 0.3f, 500.0f});
    EXPECT_EQ(view->shopScrollSnap->targetPage(), 1);
    expectTab(1);
    frames(30);
    view->shopScrollSnap->beginDrag({width * 0.2f, 500.0f});
    // This swipe has no dragTo(), so the distance between press and release alone must be enough
    // to turn the page.
    view->shopScrollSnap->endDrag({width * 0.7f, 500.0f});
    EXPECT_EQ(view->shopScrollSnap->targetPage(), 0);
    expectTab(0);

    // A new opening shows the tab of the page the control is on.
    view->shopScrollSnap->setPage(1);
    open();
    expectTab(1);
}

TEST_F(ShopView, PressesOnTheScreenReachTilesButtonsAndTabsThroughTheUi) {
    model.gameSettings.score = 1500;
    model.gameSettings.ownedItems = {0, 5};
    // With a video available the coins button accepts the tap made below.
    open(true);
    // Opened as the view manager opens it: a closed view takes no presses.
    view->node()->getComponent<Engine::Animator>()->setBool("Open", true);
    frames(30);
    Engine::UiEventSystem events;
    // Finds the widget's centre on screen at the time of the tap and sends a press and release
    // there, so layout and hit testing take part, unlike with click(). The assertion returns from
    // the lambda only: a failed layout marks the test as failed, but the later taps still run.
    const auto tap = [&](const Engine::Component* widget) {
        Engine::UiElementLayout layout;
        ASSERT_TRUE(Engine::UiLayout::compute(*widget->node(), layout)) << widget->node()->name();
        const glm::vec2 at = layout.screenCentre();
        events.pointerDown(*scene, 0, at);
        events.pointerUp(0, at);
    };
    tap(tileButton(3));  // locked
    tap(tileButton(5));
    tap(view->page1RewardedVideoButton);
    // The tap on locked tile 3 leaves no entry, so the list begins with item 5.
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"select 5", "getCoins"}));
    tap(view->tab2Panel);
    EXPECT_EQ(view->shopScrollSnap->targetPage(), 1);
    EXPECT_EQ(view->tab2Panel->color, GameConstants::SHOP_TAB_SELECTED_COLOR);
}

}  // namespace
